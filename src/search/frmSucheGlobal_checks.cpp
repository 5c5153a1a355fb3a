// The criteria boxes' own reactions: releasing Enter re-collects the
// criteria and updates the live count at once (typing alone does not), and
// the year, coordinate and height bounds are checked when they are left.
#include "search/frmSucheGlobal.h"

#include "core/DialogService.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/FocusValidation.h"
#include "search/CriteriaChecks.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The boxes whose Enter key updates the criteria; the lower number bounds
// txtBfnNrVon and txtFndGrpNrVon count at the next collection only.
const char *const kEnterBoxes[] = {
    // features
    "txtBfnNrBis", "txtMemoBFN", "txtVonBFN", "txtBisBFN", "txtWertVonBFN", "txtWertBisBFN",
    "txtXVonBFN", "txtXBisBFN", "txtYVonBFN", "txtYBisBFN", "txtHoeheVonBFN", "txtHoeheBisBFN",
    // find groups
    "txtFndGrpNrBis", "txtArchivFnd", "txtMemoFnd", "txtKoordVonFnd(0)", "txtKoordVonFnd(1)",
    "txtKoordVonFnd(2)", "txtKoordBisFnd(0)", "txtKoordBisFnd(1)", "txtKoordBisFnd(2)",
    "txtMatFnd(0)", "txtMatFnd(1)", "txtMatFnd(2)", "txtMatFnd(3)", "txtMatFnd(4)", "txtMatFnd(5)",
    // single finds
    "txtArchiv", "txtMemo", "txtVon", "txtBis", "txtFndLage", "txtHerstellung", "txtKoordVon(0)",
    "txtKoordVon(1)", "txtKoordVon(2)", "txtKoordBis(0)", "txtKoordBis(1)", "txtKoordBis(2)",
    "txtMassVon(0)", "txtMassVon(1)", "txtMassVon(2)", "txtMassBis(0)", "txtMassBis(1)",
    "txtMassBis(2)",
    // sources
    "txtMemoQ", "txtGroesseQ", "txtHerkunftQ",
    // museum objects
    "txtBezeichnung_O", "txtAnforderung_O", "txtLeihnehmer_O", "txtFreitxt_O", "txtVWert_O(0)",
    "txtVWert_O(1)"};

struct YearPair
{
    const char *own;
    const char *partner;
    bool isTo;
};
const YearPair kYearBoxes[] = {{"txtVon", "txtBis", false},
                               {"txtBis", "txtVon", true},
                               {"txtVonBFN", "txtBisBFN", false},
                               {"txtBisBFN", "txtVonBFN", true}};

const char *const kNumberBoxes[] = {"txtXVonBFN", "txtXBisBFN",     "txtYVonBFN",
                                    "txtYBisBFN", "txtHoeheVonBFN", "txtHoeheBisBFN"};

} // namespace

void frmSucheGlobal::wireCriteriaChecks()
{
    for (const char *name : kEnterBoxes) {
        QWidget *box = control(QLatin1String(name));
        if (!box)
            continue; // a tab whose boxes are not built
        box->installEventFilter(new EventForwarder(box, [this](QObject *, QEvent *event) {
            if (event->type() == QEvent::KeyRelease) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter)
                    updateCriteria();
            }
            return false;
        }));
    }
    for (const YearPair &pair : kYearBoxes) {
        auto *own = c<QLineEdit>(pair.own);
        auto *partner = c<QLineEdit>(pair.partner);
        if (!own || !partner)
            continue;
        const bool isTo = pair.isTo;
        FocusValidation::attach(own, [this, own, partner, isTo] {
            const CriteriaChecks::Outcome out =
                CriteriaChecks::year(own->text(), partner->text(), isTo);
            if (!out.message.isEmpty())
                DialogService::msgBox(out.message, MsgStyle::OKOnly, programTitle(), this);
            return !out.keepFocus;
        });
    }
    for (const char *name : kNumberBoxes) {
        auto *box = c<QLineEdit>(name);
        if (!box)
            continue;
        FocusValidation::attach(box, [this, box] {
            const CriteriaChecks::Outcome out = CriteriaChecks::number(box->text());
            if (!out.message.isEmpty())
                DialogService::msgBox(out.message, MsgStyle::OKOnly, programTitle(), this);
            if (out.clear)
                box->clear();
            return !out.keepFocus;
        });
    }
}
