// The chart view window: what it shows of its picture, its pop-up check items, its AIS
// items and its closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

#include "qt_text.h"
#include "view_test_support.h"

// At zoom 1 with DistUnitFactor 1.0, the tooltip shows a 100 Nm graticule. Two ZoomOutClick calls
// halve the zoom to 0.25, and the hint becomes 1000 Nm.
TEST_F(ViewTest, TheWindowShowsItsPictureAndTheGraticuleHint) {
    Settings.ShowScale = true;
    Store.DistUnitFactor = 1.0;
    TMDIChild& w = OpenWindow();
    EXPECT_EQ(w.windowTitle(), "Drawing Chart");
    EXPECT_EQ(w.Image1->size(), w.Picture.Canvas.Image().size());
    const QImage& picture = w.Picture.Canvas.Image();
    // The widget, grabbed and converted to the canvas format, must match the picture pixel for
    // pixel.
    EXPECT_EQ(w.Image1->grab().toImage().convertToFormat(picture.format()), picture);
    EXPECT_EQ(FromQt(w.Panel1->toolTip()), "Grat. 100Nm ");
    w.ZoomOutClick();
    w.ZoomOutClick();
    EXPECT_EQ(w.Picture.Zoom, 0.25);
    EXPECT_EQ(FromQt(w.Panel1->toolTip()), "Grat. 1000Nm ");
}

TEST_F(ViewTest, PopupCheckItemsShowTheOptionsOfThePicture) {
    // Check items write straight into the picture's Options, and the popup's aboutToShow reads
    // them back, so changes made elsewhere appear when the menu opens.
    TMDIChild& w = OpenWindow();
    TViewOptions& o = w.Picture.Options;
    EXPECT_TRUE(w.HighlightNearest1->isChecked());  // the AIS view's start
    w.HighlightNearest1->trigger();
    EXPECT_FALSE(o.HighlightNearest1);
    EXPECT_FALSE(w.HighlightNearest1->isChecked());
    w.AISZoom->trigger();
    EXPECT_TRUE(o.AISZoom);

    // A submenu is one choice.
    EXPECT_TRUE(w.After15Mins1->isChecked());
    w.After5Mins1->trigger();
    EXPECT_EQ(o.AutoRemove, TAutoRemove::After5Mins);
    EXPECT_FALSE(w.After15Mins1->isChecked());
    w.After5Mins1->trigger();  // choosing it again keeps it chosen
    EXPECT_EQ(o.AutoRemove, TAutoRemove::After5Mins);
    EXPECT_TRUE(w.After5Mins1->isChecked());
    EXPECT_TRUE(w.AISCOG1->isChecked());
    // The heading source goes to Store, not to the picture's Options.
    w.AISTrueHead1->trigger();
    EXPECT_EQ(Store.AISHeadingSource, TAISHeadingSource::TrueHeading);
    EXPECT_FALSE(w.AISCOG1->isChecked());
    EXPECT_TRUE(w.AISTrueHead1->isChecked());

    // An option changed elsewhere shows when the menu opens.
    o.ShowMMSI1 = true;
    o.Labels = TAISLabels::OnSelected;
    o.AutoRemove = TAutoRemove::Never;
    Store.AISHeadingSource = TAISHeadingSource::COG;
    emit w.PopupMenu1->aboutToShow();
    EXPECT_TRUE(w.ShowMMSI1->isChecked());
    EXPECT_TRUE(w.OnSelected1->isChecked());
    EXPECT_FALSE(w.OnAll1->isChecked());
    EXPECT_TRUE(w.Never1->isChecked());
    EXPECT_FALSE(w.After5Mins1->isChecked());
    EXPECT_TRUE(w.AISCOG1->isChecked());
    EXPECT_FALSE(w.AISTrueHead1->isChecked());

    // The side panel's AIS button is the picture's ShowAIS.
    w.ShowAIS->click();
    EXPECT_TRUE(o.ShowAIS);
    EXPECT_TRUE(w.ShowAIS->isChecked());
    w.ShowAIS->click();
    EXPECT_FALSE(o.ShowAIS);
    EXPECT_FALSE(w.ShowAIS->isChecked());
}

TEST_F(ViewTest, OnlyTheAisViewSetsTheAisSettingsAndShowsItsItems) {
    // The first window opened is the AIS view, and it writes the AIS settings into Store. A later
    // window leaves those settings, the selection and the count as they were, and it hides its AIS
    // items.
    TMDIChild& ais = OpenWindow();
    EXPECT_EQ(Store.AISTimeout, 0.010417);
    EXPECT_EQ(Store.AISLollipopRadius, 2);
    EXPECT_EQ(Store.AISStickWidth, 1);
    EXPECT_TRUE(ais.Picture.IsAISView);
    EXPECT_FALSE(ais.ShowAIS->isHidden());
    // Each window opened initialises the data plot once, so two windows give 2.
    EXPECT_EQ(host.DataPlotInits, 1);

    Store.AISTimeout = 0.5;
    Store.AISLollipopRadius = 4;
    Store.SelectedAISTarget = 3;
    Store.AISTargetCount = 5;
    TMDIChild& second = OpenWindow();
    EXPECT_FALSE(second.Picture.IsAISView);
    EXPECT_EQ(Store.AISTimeout, 0.5);
    EXPECT_EQ(Store.AISLollipopRadius, 4);
    EXPECT_EQ(Store.SelectedAISTarget, 3);
    EXPECT_EQ(Store.AISTargetCount, 5);
    EXPECT_TRUE(second.ShowAIS->isHidden());
    EXPECT_FALSE(second.HighlightNearest1->isVisible());
    EXPECT_FALSE(second.Area1->isVisible());
    EXPECT_TRUE(ais.Area1->isVisible());
    EXPECT_EQ(host.DataPlotInits, 2);
}

TEST_F(ViewTest, TheSecondViewsHiddenHighlightStartsOffSoItsRedrawsKeepATargetChosenByHand) {
    TMDIChild& ais = OpenWindow();
    EXPECT_TRUE(ais.HighlightNearest1->isChecked());
    Store.CosLat = 1;
    AddTargetAt(111, 49.0, 1.0);
    AddTargetAt(222, 50.0, 1.0);
    ais.HighlightNearest1Click();
    Store.SelectedAISTarget = 1;  // the far one, stepped to by hand
    // The second view starts with HighlightNearest1 off, so its CentreButton1Click redraw keeps
    // the target that was chosen by hand.
    TMDIChild& second = OpenWindow();
    EXPECT_FALSE(second.Picture.Options.HighlightNearest1);
    EXPECT_FALSE(second.HighlightNearest1->isChecked());
    second.CentreButton1Click();
    EXPECT_EQ(Store.SelectedAISTarget, 1);
}

TEST_F(ViewTest, AisViewRefusesToCloseAndTheOtherViewCloses) {
    const std::string question = "This is the only view open. Closing it will remove all data ! - Are you really sure?";
    const std::string refusal = "Cannot close the AIS window as all AIS data will be lost !";
    TMDIChild& ais = OpenWindow();

    // Alone, the AIS view asks the question. A No answer keeps it open, and a Yes answer still
    // ends in a warning refusal, so it stays open either way.
    dialogs.Answers = {false};
    EXPECT_FALSE(ais.close());
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{question});
    dialogs.Answers = {true};
    EXPECT_FALSE(ais.close());
    EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{question, question, refusal}));
    EXPECT_EQ(dialogs.Messages.back().Kind, TMsgKind::Warning);

    QPointer<TMDIChild> second = &OpenWindow();
    // The window deletes itself once closed, so the fixture gives up its ownership first.
    windows.back().release();  // freed by its own closing
    dialogs.Messages.clear();
    EXPECT_FALSE(ais.close());  // with another view open: the refusal without the question
    EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{refusal});
    EXPECT_TRUE(second->close());
    EXPECT_EQ(TMDIChild::OpenViews().size(), 1u);
    // Deletion is deferred, so it takes effect only when posted DeferredDelete events are
    // processed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());

    // Shutting down closes the AIS view as well, without asking.
    host.Closing = true;
    dialogs.Messages.clear();
    windows.front().release();
    EXPECT_TRUE(ais.close());
    EXPECT_TRUE(dialogs.Messages.empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(TMDIChild::OpenViews().empty());
}
