// A group box of radio buttons that reports its item: a click on any item (the one already
// chosen too) runs OnClick, and so does choosing another item from code, as a click would.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <functional>

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const char* name, const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int ItemIndex() const { return buttons_.checkedId(); }
    // -1 chooses no item.
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;
    // Clicks the item as the user would.
    void ClickItem(int index);

    std::function<void()> OnClick;

private:
    QButtonGroup buttons_;
};
