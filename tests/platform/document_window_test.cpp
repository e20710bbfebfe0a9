/*
 * Drives a document window as a user would, typing and pasting, and checks the RTF file SaveAs
 * writes: its text and escapes, a pasted picture, a second save of the same document, a second
 * document saved into the same day's file, a failed save, and closing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>

#include "document_window.h"
#include "base/files.h"
#include "test_support.h"

namespace {

const char kHeading[] = "EVENT LOG 14/12/2026\r\n~~~~~~~~~~~~~~~~~~\r\n";

// Puts a 3 by 2 red image on the clipboard for Paste and returns the picture header the file must
// then hold; 45 and 30 are its 3 and 2 pixels times 15.
std::string Picture() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
    return "{\\pict\\pngblip\\picw3\\pich2\\picwgoal45\\pichgoal30\r\n";
}

}  // namespace

TEST(DocumentWindow, ARemarksPeriodIsSavedAsRtf) {
    TempFolder logs;
    const std::string day = logs / "14-12-26.doc";
    TDocumentWindow document;
    EXPECT_TRUE(document.isHidden());
    document.TypeText(kHeading);
    // A byte above 127 must come out as an \' hex escape, and each brace with a backslash before
    // it.
    document.TypeText("Remarks: buoy \xB0 {lit}");
    document.TypeText("\r\n\r\n");
    const std::string picture = Picture();
    document.Paste();
    document.TypeText("50 00.000N\r\n");
    ASSERT_TRUE(document.SaveAs(day));

    const std::string rtf = ReadAll(day);
    // rfind from 0 matches the header only at the very start of the file.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(rtf.find("EVENT LOG 14/12/2026\\par\r\n~~~~~~~~~~~~~~~~~~\\par\r\n"
                       "Remarks: buoy \\'b0 \\{lit\\}\\par\r\n\\par\r\n" +
                       picture),
              std::string::npos);
    EXPECT_NE(rtf.find("}\r\n50 00.000N\\par\r\n}\r\n"), std::string::npos);

    // Saving again under the same name writes the same file, nothing twice.
    ASSERT_TRUE(document.SaveAs(day));
    EXPECT_EQ(ReadAll(day), rtf);
}

TEST(DocumentWindow, ASecondPeriodContinuesTheDaysFile) {
    TempFolder logs;
    const std::string day = logs / "14-12-26.doc";
    {
        TDocumentWindow morning;
        morning.TypeText("morning remark\r\n");
        ASSERT_TRUE(morning.SaveAs(day));
    }
    TDocumentWindow evening;
    evening.TypeText("evening remark\r\n");
    ASSERT_TRUE(evening.SaveAs(day));
    const std::string rtf = ReadAll(day);
    const auto first = rtf.find("morning remark"), second = rtf.find("evening remark");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // find and rfind give the same place only when the header appears once: the evening's text
    // joined the morning's document rather than adding a second one after it.
    EXPECT_EQ(rtf.find("{\\rtf1"), rtf.rfind("{\\rtf1"));  // one document
}

TEST(DocumentWindow, AFailedSaveLeavesTheFileAndTheDocument) {
    TempFolder logs;
    TDocumentWindow document;
    document.TypeText("remark\r\n");
    // There is no such folder, so this save fails, and the next one still writes the typed text.
    EXPECT_FALSE(document.SaveAs(logs / "missing folder/14-12-26.doc"));
    ASSERT_TRUE(document.SaveAs(logs / "14-12-26.doc"));
    EXPECT_NE(ReadAll(logs / "14-12-26.doc").find("remark"), std::string::npos);
}

TEST(DocumentWindow, ClosingTheWindowHidesItAndKeepsTheDocument) {
    TDocumentWindow document;
    int hidden = 0;
    document.OnHidden = [&] { ++hidden; };
    document.SetVisible(true);
    document.TypeText("kept");
    document.close();
    EXPECT_TRUE(document.isHidden());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(document.Editor()->toPlainText(), "kept");
}
