/*
 * Checks that a newly built main window holds its multi-document area and its status label.
 */
#include <gtest/gtest.h>

#include "main_form.h"
#include "test_support.h"

class MainFormTest : public StoreTest {};

TEST_F(MainFormTest, IsAnMdiFrameWithAStatusLine) {
    TMainForm form;
    EXPECT_NE(form.findChild<QMdiArea*>("MdiArea"), nullptr);
    EXPECT_NE(form.findChild<QLabel*>("StatusLine"), nullptr);
}
