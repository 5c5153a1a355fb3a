/*
 * Works out what a list shows for the mouse: a tooltip for the cell under it, or a thumbnail in
 * the hover pop-up. The tooltip path turns the position into an item, then into a column, and sets
 * the text found on the list. The thumbnail paths pick an entry, read its first column as an id
 * and call the pop-up functions. These sit in one shared ThumbPopup, so previews appear only after
 * installThumbPopup has filled it. The helpers throw on bad input, so they are called inside the
 * error reporter's steps.
 */
#include "Navigation_listtips.h"

#include "core/ErrPtnr.h"
#include "Twips.h"
#include "ListView.h"
#include "core/SedimoError.h"
#include "core/db/Navigation_sort.h"

#include <QPoint>
#include <QTreeWidgetItem>

#include <cmath>
#include <limits>

namespace Navigation {

namespace {

const QString kListTipsModule = QStringLiteral("Navigation");

ThumbPopup &thumbPopup()
{
    static ThumbPopup popup;
    return popup;
}

// Looks for the words anywhere in the text, letter case aside, so "Neuer Fund" counts as a
// new-entry row.
bool createsNewEntry(const QString &text)
{
    const QString lower = text.toLower();
    return lower.contains(QLatin1String("neu")) || lower.contains(QStringLiteral("hinzufügen"));
}

// The entry text as the id it stands for: a whole number, blanks around it
// allowed; anything else is a conversion error.
qint32 entryId(const QString &text)
{
    bool ok = false;
    // Parsed in 64 bits so that a number too large for an id can be told from text: "3000000000"
    // parses and gives the overflow error, "12a" the type mismatch.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw SedimoError::typeMismatch(kListTipsModule);
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw SedimoError::overflow(kListTipsModule);
    return qint32(v);
}

// Shows id in the pop-up unless it shows it already. Without an installed
// pop-up nothing is shown.
void showThumb(const QString &text, float x, float y, bool feBild)
{
    const ThumbPopup &popup = thumbPopup();
    // Converted before any pop-up function is tested, so a text that is no number raises its error
    // even when no pop-up is installed.
    const qint32 id = entryId(text);
    if (popup.lastNr && id == popup.lastNr())
        return;
    const auto &show = feBild ? popup.showPicFE : popup.showPic;
    if (show)
        show(id, x, y);
}

// Closing goes through showPic with id 0, also for a thumbnail that showPicFE opened.
void closeThumb(float x, float y)
{
    if (thumbPopup().showPic)
        thumbPopup().showPic(0, x, y);
}

QString cellTip(ListView *LView, float x, float y, const QString &altToolTip,
                bool noFirstColumnTip)
{
    if (!LView)
        throw SedimoError::objectNotSet(kListTipsModule);
    // itemAt needs pixels, while the column search below stays in twips and converts the column
    // widths instead.
    const QPoint at(Twips::toPixels(int(std::lround(x))), Twips::toPixels(int(std::lround(y))));
    const QTreeWidgetItem *item = LView->itemAt(at);
    if (!item)
        return altToolTip;
    const QString t = item->text(0);
    if (t.isEmpty())
        return altToolTip;
    if (createsNewEntry(t))
        return QStringLiteral("Doppelklick erstellt neuen Eintrag");

    // A list without columns has only the entry's text to show.
    const int n = LView->columnCount();
    if (n <= 1)
        return t;
    auto widthTwips = [LView](int column) {
        return qint64(Twips::fromPixels(LView->columnWidth(column)));
    };
    qint64 right = widthTwips(0);
    if (x > 0 && x < right)
        return noFirstColumnTip ? QString() : t;
    // The last column is left out and catches what the loop did not match. With widths 1000, 500
    // and 2000, x = 1200 lies between 1000 and 1500 and gives column 1; x = 1600 gives column 2.
    for (int k = 1; k < n - 1; ++k) {
        const qint64 left = right;
        right += widthTwips(k);
        if (x > left && x < right)
            return ifEmpty(item->text(k), altToolTip);
    }
    return ifEmpty(item->text(n - 1), altToolTip);
}

} // namespace

void installThumbPopup(const ThumbPopup &popup)
{
    thumbPopup() = popup;
}

void LVAutoTool(ListView *LView, float x, float y, const QString &altToolTip,
                bool noFirstColumnTip)
{
    ErrPtnr::Scope scope(kListTipsModule,
                         QStringLiteral("Public Sub LVAutoTool(LView As ListView, x As "
                                        "Single, y As Single, altToolTip As String)"));
    scope.param(QStringLiteral("altToolTip"), altToolTip);
    scope.param(QStringLiteral("y"), double(y));
    scope.param(QStringLiteral("x"), double(x));
    scope.param(QStringLiteral("LView"), FieldValue::object(LView));
    scope.step([&] {
        const QString tip = cellTip(LView, x, y, altToolTip, noFirstColumnTip);
        LView->setToolTip(tip);
    });
}

void LVThumb(ListView *LView, float x, float y, bool feBild)
{
    auto scope = ErrPtnr::Scope::withoutEntry(kListTipsModule, QStringLiteral("LVThumb"));
    scope.step([&] {
        if (!LView)
            throw SedimoError::objectNotSet(kListTipsModule);
        // The current item can be unselected; then the first selected one counts, and with no
        // selection the pop-up closes.
        const QTreeWidgetItem *item = LView->currentItem();
        if (!item || !item->isSelected()) {
            const QList<QTreeWidgetItem *> selected = LView->selectedItems();
            item = selected.isEmpty() ? nullptr : selected.first();
        }
        if (!item) {
            closeThumb(x, y);
            return;
        }
        // An entry without text leaves the pop-up as it is, and entryId never sees the empty
        // string.
        if (item->text(0).isEmpty())
            return;
        showThumb(item->text(0), x, y, feBild);
    });
}

void exLVThumb(QTreeWidgetItem *item, float x, float y, bool feBild)
{
    auto scope = ErrPtnr::Scope::withoutEntry(kListTipsModule, QStringLiteral("LVThumb"));
    scope.step([&] {
        if (!item) {
            closeThumb(x, y);
            return;
        }
        showThumb(item->text(0), x, y, feBild);
    });
}

} // namespace Navigation
