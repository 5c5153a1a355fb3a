#include "core_ui/RecordBar.h"

#include "core_ui/RecordForm.h"
#include "core_ui/Twips.h"

#include <QPushButton>

namespace RecordBar {

void place(RecordForm &form, QWidget *bar, int top, const std::array<int, 6> &lefts,
           int deleteWidth)
{
    QPushButton *const buttons[6] = {form.btnAnfang, form.btnZurueck, form.btnVor,
                                     form.btnEnde,   form.btnAdd,     form.btnDelete};
    for (int i = 0; i < 6; ++i) {
        buttons[i]->setParent(bar);
        buttons[i]->setGeometry(Twips::rect(lefts[i], top, i == 5 ? deleteWidth : 615, 375));
    }
}

} // namespace RecordBar
