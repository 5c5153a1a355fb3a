#include "Navigation_lists.h"

#include "core/ErrPtnr.h"
#include "ExListView.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "Twips.h"
#include "ListView.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "mComboBoxTooltip.h"
#include "core/mHelper.h"
#include "mHelper_ui.h"
#include "core/db/Recordset.h"

#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidgetItem>

#include <functional>

namespace Navigation {

namespace {

const QString kModule = QStringLiteral("Navigation");

// The colour of the new-entry row: navy.
QColor newEntryColor()
{
    return QColor(0, 0, 128);
}

void requireObject(const void *p)
{
    if (!p)
        throw SedimoError::objectNotSet(kModule);
}

// The SQL layer hands a closed recordset when the user left its error
// dialog: there are no rows to read, and that is this procedure's error.
void requireOpen(const Recordset &rs)
{
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(kModule);
}

// A vertical scroll bar's width in twips.
int scrollBarTwips(const QWidget *w)
{
    return Twips::fromPixels(w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w));
}

// A value in its German text form: integers as they are, other numbers with
// a decimal comma (a single-precision value to its seven significant
// digits), dates "dd.MM.yyyy" with the time unless midnight, flags
// "Wahr"/"Falsch"; Null gives "".
QString standardText(const FieldValue &v, QMetaType::Type type)
{
    if (!v.isNumber())
        return v.toString();
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return v.toString();
    case QMetaType::Float: {
        QString s = QString::number(double(float(v.toDouble())), 'g', 7);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    default:
        return GermanFormat::number(v.toDouble());
    }
}

// The text of a list cell: one blank for Null or an empty text (so the row
// has something to click), two decimals for a double-precision field (by the
// field's type, not its value), else the standard text form.
QString cellText(const Recordset &rs, int field)
{
    const FieldValue v = rs.field(field);
    if (v.isNull() || v.isEmpty() || (v.isText() && v.toString().isEmpty()))
        return QStringLiteral(" ");
    const QMetaType::Type type = rs.fieldInfo(field).type;
    if (type == QMetaType::Double && v.isNumber())
        return GermanFormat::number(v.toDouble(), 2);
    return standardText(v, type);
}

// Switches the drawing off for a fill and on again at its end, also when the
// fill is left after an error: a list left locked would never repaint.
class RedrawLock
{
public:
    RedrawLock() = default;
    RedrawLock(const RedrawLock &) = delete;
    RedrawLock &operator=(const RedrawLock &) = delete;
    ~RedrawLock()
    {
        if (m_ctl)
            lockWindowRedraw(m_ctl, false);
    }
    void lock(QWidget *ctl)
    {
        lockWindowRedraw(ctl, true);
        m_ctl = ctl;
    }
    void unlock()
    {
        QWidget *ctl = m_ctl;
        m_ctl = nullptr;
        if (ctl)
            lockWindowRedraw(ctl, false);
    }

private:
    QWidget *m_ctl = nullptr;
};

// How the two list kinds differ in the shared fill.
struct ListKind
{
    int margin;                  // twips kept free right of the last column
    // Empties the list and puts it into its report view.
    std::function<void()> clear;
    std::function<int()> widthTwips;
    std::function<void(const QString &caption, int widthTwips)> addColumn;
    std::function<int()> columnCount;
    std::function<QTreeWidgetItem *(const QString &)> addItem;
    // Whether the field with counter k is written at all.
    std::function<bool(int k)> fieldShown;
    // Writes the text of the field with counter k (or the empty text of a
    // column a short record has no field for).
    std::function<void(QTreeWidgetItem *, int k, const QString &)> setField;
    // Sub-item n by its number.
    std::function<void(QTreeWidgetItem *, int n, const QString &)> setSubItem;
    std::function<void(QTreeWidgetItem *, int column)> markNewEntry;
    // The list whose header shows the captions.
    const QTreeWidget *tree = nullptr;
};

// The twips a column needs to show its header caption whole in this
// platform's font: the text and the header's margins on both sides.
int captionTwips(const QTreeWidget *tree, const QString &caption)
{
    if (!tree || caption.isEmpty())
        return 0;
    const QHeaderView *header = tree->header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return Twips::fromPixels(header->fontMetrics().horizontalAdvance(caption) + 2 * margin + 2);
}

// Steps 3 (columns) to 6 (rows) of both fills.
void fillRows(ErrPtnr::Scope &scope, Recordset &rs, mHelper::ValueTable &Headers, qint16 offset,
              const QString &neuStr, bool add, bool keepWidths, int s, const ListKind &kind)
{
    if (!add) {
        int first = 0, last = -1;
        scope.step([&] {
            first = Headers.colLow() + offset;
            last = Headers.colHigh() - 1;
        });
        // The running total is a plain integer: a 16-bit total would fail on
        // lists wider than 32,767 twips.
        int sum = 0;
        for (int i = first; i <= last && !scope.left(); ++i) {
            scope.step([&] {
                const QString caption = Headers.at(i, 0).toString();
                const int room = kind.widthTwips() - (sum + kind.margin + s);
                if (i == last && !keepWidths) {
                    // The last column fills the rest of the list.
                    kind.addColumn(caption, room);
                    return;
                }
                // A visible column narrower than its caption grows to it (a
                // width of 1 is a hidden key column).
                const qint32 given = Headers.at(i, 1).toLong();
                const int needed = captionTwips(kind.tree, caption);
                if (given > 1 && given < needed)
                    Headers.at(i, 1) = FieldValue(needed);
                if (!keepWidths && Headers.at(i, 1).toDouble() > room - 1)
                    Headers.at(i, 1) = FieldValue(room - 1);
                const qint32 width = Headers.at(i, 1).toLong();
                kind.addColumn(caption, width);
                sum += width;
            });
        }
    }
    if (add)
        scope.step([&] { kind.addItem(QString()); }); // separator above the appended block
    if (!neuStr.isEmpty()) {
        scope.step([&] {
            QTreeWidgetItem *item = kind.addItem(neuStr);
            kind.markNewEntry(item, 0);
            // With a hidden key column the text also shows in the first
            // visible column.
            if (Headers.at(0, 1).toDouble() == 1) {
                kind.setSubItem(item, 1, neuStr);
                kind.markNewEntry(item, 1);
            }
        });
    }

    bool hasRows = false;
    scope.step([&] {
        requireOpen(rs);
        hasRows = !(rs.recordCount() <= 0 && rs.isBOF() && rs.isEOF());
        if (hasRows)
            rs.moveFirst();
    });
    while (hasRows && !scope.left()) {
        bool atEnd = true;
        scope.step([&] { atEnd = rs.isEOF(); });
        if (atEnd || scope.left())
            break;
        int k = offset;
        int fields = 0;
        QTreeWidgetItem *item = nullptr;
        scope.step([&] { fields = rs.fieldCount(); });
        for (int j = 0; j < fields && !scope.left(); ++j, ++k) {
            scope.step([&] {
                if (!kind.fieldShown(k))
                    return;
                const QString t = cellText(rs, j);
                if (!item)
                    item = kind.addItem(t);
                else
                    kind.setField(item, k, t);
            });
        }
        // A short record: the remaining columns show nothing.
        while (item && !scope.left()) {
            bool more = false;
            scope.step([&] {
                more = k - offset < kind.columnCount();
                if (more)
                    kind.setField(item, k, QString());
            });
            if (!more)
                break;
            ++k;
        }
        if (scope.left())
            break;
        // A recordset that cannot move on ends the fill rather than looping.
        if (!scope.step([&] { rs.moveNext(); }))
            break;
    }
}

// Both fills with their steps: the list's redraw held (when lockRedraw),
// room for a scroll bar, a fresh list in its colour unless rows are
// appended, the columns and rows, and the recordset closed when closeRs.
bool fillView(ErrPtnr::Scope &scope, Recordset &rs, QWidget *view, mHelper::ValueTable &Headers,
              qint16 offset, const QString &neuStr, bool add, bool withScrollBar, bool keepWidths,
              qint32 backColor, bool lockRedraw, bool closeRs, const ListKind &kind)
{
    scope.param(QStringLiteral("offset"), offset);
    scope.param(QStringLiteral("neuStr"), neuStr);
    scope.param(QStringLiteral("add"), add);
    bool result = false;
    RedrawLock redraw;
    scope.step([&] {
        requireObject(view);
        if (lockRedraw)
            redraw.lock(view);
    });
    if (!view)
        return result;
    int s = 0;
    scope.step([&] { s = withScrollBar ? scrollBarTwips(view) : 0; });
    if (!add) {
        scope.step([&] { kind.clear(); });
        scope.step([&] {
            if (backColor > 0)
                mHelper::setCtlBackColor(view, qint64(backColor));
        });
    }
    if (!scope.left())
        fillRows(scope, rs, Headers, offset, neuStr, add, keepWidths, s, kind);

    scope.step([&] { redraw.unlock(); });
    scope.step([&] { result = true; });
    scope.step([&] {
        if (closeRs)
            rs.close();
    });
    return result;
}

} // namespace

bool fillListWithRsOH(Recordset oRsSql, ListView *LView, mHelper::ValueTable &Headers,
                      qint16 offset, const QString &neuStr, bool add, bool withScrollBar,
                      bool keepWidths, qint32 backColor, bool lockRedraw, bool closeRs)
{
    ErrPtnr::Scope scope(kModule,
                         QStringLiteral("Public Function fillListWithRsOH(oRsSql As Recordset, LView "
                                        "As ListView, ByRef Headers As Variant, Optional offset As "
                                        "Integer = 0, Optional neuStr As String = \"\", Optional "
                                        "add As Boolean = False, Optional withScrollBar As Boolean, "
                                        "Optional keepWidths As Boolean, Optional backColor As Long, "
                                        "Optional lockRedraw As Boolean, Optional closeRs As "
                                        "Boolean) As Boolean"));
    ListKind kind;
    kind.tree = LView;
    kind.margin = 80;
    kind.clear = [LView] {
        LView->clearAll();
        LView->setView(ListView::Report);
    };
    kind.widthTwips = [LView] { return LView->widthTwips(); };
    // The caption is the column's key.
    kind.addColumn = [LView](const QString &caption, int width) {
        LView->addColumn(caption, caption, width);
    };
    kind.columnCount = [LView] { return LView->columnCount(); };
    kind.addItem = [LView](const QString &t) { return LView->addItem(t); };
    // Fields beyond the last column are not shown.
    kind.fieldShown = [LView, offset](int k) { return k - offset < LView->columnCount(); };
    kind.setField = [LView, &Headers](QTreeWidgetItem *item, int k, const QString &t) {
        item->setText(LView->columnIndexOrFail(Headers.at(k, 0).toString()), t);
    };
    kind.setSubItem = [](QTreeWidgetItem *item, int n, const QString &t) { item->setText(n, t); };
    kind.markNewEntry = [](QTreeWidgetItem *item, int column) {
        ListView::setCellForeColor(item, column, newEntryColor());
        ListView::setCellBold(item, column, true);
    };
    return fillView(scope, oRsSql, LView, Headers, offset, neuStr, add, withScrollBar, keepWidths,
                    backColor, lockRedraw, closeRs, kind);
}

bool fillExListWithRsOH(Recordset oRsSql, ExListView *LView, mHelper::ValueTable &Headers,
                        qint16 offset, const QString &neuStr, bool add, bool withScrollBar,
                        bool keepWidths, qint32 backColor)
{
    ErrPtnr::Scope scope(kModule,
                         QStringLiteral("Public Function fillExListWithRsOH(oRsSql As Recordset, "
                                        "LView As ExListView, ByRef Headers As Variant, Optional "
                                        "offset As Integer = 0, Optional neuStr As String = \"\", "
                                        "Optional add As Boolean = False, Optional withScrollBar As "
                                        "Boolean, Optional keepWidths As Boolean, Optional "
                                        "backColor As Long) As Boolean"));
    ListKind kind;
    kind.tree = LView;
    kind.margin = 0;
    kind.clear = [LView] {
        LView->clearColumns();
        LView->setView(ExListView::Details);
    };
    kind.widthTwips = [LView] { return LView->widthTwips(); };
    // The control takes its widths in pixels.
    kind.addColumn = [LView](const QString &caption, int width) {
        LView->addColumn(caption, Twips::toPixels(width));
    };
    kind.columnCount = [LView] { return LView->columnCount(); };
    kind.addItem = [LView](const QString &t) { return LView->addItem(t); };
    kind.fieldShown = [](int) { return true; };
    kind.setField = [LView](QTreeWidgetItem *item, int k, const QString &t) {
        LView->setSubItem(item, k, t);
    };
    kind.setSubItem = kind.setField;
    kind.markNewEntry = [](QTreeWidgetItem *item, int column) {
        ExListView::setEmphasized(item, column, true);
    };
    // The control always holds its redraw and closes the recordset.
    return fillView(scope, oRsSql, LView, Headers, offset, neuStr, add, withScrollBar, keepWidths,
                    backColor, true, true, kind);
}

namespace {

// Adds one combo entry with its item datum (a 32-bit integer; Null or a
// value that is no number is an error of the caller's procedure).
void addComboEntry(ErrPtnr::Scope &scope, QComboBox *ComboB, const QString &text,
                   const std::function<FieldValue()> &id)
{
    int index = -1;
    scope.step([&] {
        index = ComboB->count();
        ComboB->addItem(text);
    });
    if (!id || scope.left() || index < 0)
        return;
    scope.step([&] { ComboB->setItemData(index, QVariant(qint32(id().toLong())), Qt::UserRole); });
}

// A fill chooses nothing: Qt makes the first entry added to an empty combo
// box current, which would show (and let a save store) a value nobody
// chose. The entry current before the fill (none after clearing) stays
// current, and the entries coming in raise no change of choice.
class KeepChoice
{
public:
    explicit KeepChoice(QComboBox *combo)
        : m_combo(combo), m_blocker(combo), m_index(combo ? combo->currentIndex() : -1)
    {
    }
    ~KeepChoice()
    {
        if (m_combo)
            m_combo->setCurrentIndex(m_index);
    }
    KeepChoice(const KeepChoice &) = delete;
    KeepChoice &operator=(const KeepChoice &) = delete;

private:
    QComboBox *m_combo;
    QSignalBlocker m_blocker;
    int m_index;
};

void adjustWidthIf(ErrPtnr::Scope &scope, QComboBox *ComboB, bool adjustWidth)
{
    scope.step([&] {
        if (adjustWidth)
            mComboBoxTooltip::adjustDropDownWidth(ComboB);
    });
}

} // namespace

bool fillComboWithRs(Recordset oRsSql, QComboBox *ComboB, qint16 indexShowField,
                     bool firstRowEmpty, bool adjustWidth, bool add)
{
    Q_UNUSED(firstRowEmpty) // the empty first entry comes from the caller's statement
    ErrPtnr::Scope scope(kModule,
                         QStringLiteral("Public Function fillComboWithRs(oRsSql As Recordset, "
                                        "ComboB As ComboBox, Optional indexShowField As Integer = "
                                        "0, Optional firstRowEmpty As Boolean = False, Optional "
                                        "adjustWidth As Boolean, Optional add As Boolean) As "
                                        "Boolean"));
    scope.param(QStringLiteral("indexShowField"), indexShowField);
    scope.param(QStringLiteral("add"), add);
    bool result = false;
    scope.step([&] {
        requireObject(ComboB);
        if (!add)
            ComboB->clear();
    });
    if (!ComboB)
        return result;
    const KeepChoice keep(ComboB);
    int idField = -1;
    scope.step([&] {
        requireOpen(oRsSql);
        for (int i = 0; i < oRsSql.fieldCount(); ++i) {
            if (oRsSql.fieldInfo(i).name.toUpper().contains(QLatin1String("ID"))) {
                idField = i;
                break;
            }
        }
    });
    // A forward-only recordset reports no count and adds nothing.
    bool hasRows = false;
    scope.step([&] {
        hasRows = oRsSql.recordCount() > 0;
        if (hasRows)
            oRsSql.moveFirst();
    });
    while (hasRows && !scope.left()) {
        bool atEnd = true;
        scope.step([&] { atEnd = oRsSql.isEOF(); });
        if (atEnd || scope.left())
            break;
        QString text;
        scope.step([&] {
            const FieldValue v = oRsSql.field(int(indexShowField));
            text = standardText(v, oRsSql.fieldInfo(int(indexShowField)).type);
        });
        std::function<FieldValue()> id;
        if (idField >= 0)
            id = [&] { return oRsSql.field(idField); };
        addComboEntry(scope, ComboB, text, id);
        if (scope.left())
            break;
        if (!scope.step([&] { oRsSql.moveNext(); }))
            break;
    }
    adjustWidthIf(scope, ComboB, adjustWidth);
    scope.step([&] { oRsSql.close(); });
    scope.step([&] { result = true; });
    return result;
}

bool fillComboWith2DArray(mHelper::ValueTable mArray, QComboBox *ComboB, bool adjustWidth,
                          bool add)
{
    ErrPtnr::Scope scope(kModule,
                         QStringLiteral("Public Function fillComboWith2DArray(ByVal mArray As "
                                        "Variant, ComboB As ComboBox, Optional adjustWidth As "
                                        "Boolean, Optional add As Boolean) As Boolean"));
    scope.param(QStringLiteral("add"), add);
    bool result = false;
    scope.step([&] {
        requireObject(ComboB);
        if (!add)
            ComboB->clear();
    });
    if (!ComboB)
        return result;
    const KeepChoice keep(ComboB);
    const int low = mArray.isEmpty() ? 0 : mArray.colLow();
    const int high = mArray.isEmpty() ? -1 : mArray.colHigh();
    for (int i = low; i <= high && !scope.left(); ++i) {
        QString text;
        scope.step([&] { text = mArray.at(i, 1).toString(); });
        addComboEntry(scope, ComboB, text, [&] { return mArray.at(i, 0); });
    }
    adjustWidthIf(scope, ComboB, adjustWidth);
    scope.step([&] { result = true; });
    return result;
}

void fillComboWithArray(const QStringList &mArray, QComboBox *ComboB, bool adjustWidth)
{
    requireObject(ComboB);
    ComboB->clear();
    const KeepChoice keep(ComboB);
    QList<FieldValue> values;
    values.reserve(mArray.size());
    for (const QString &t : mArray)
        values.append(FieldValue(t));
    if (!isEmptyValue(FieldValue(values))) {
        for (const QString &t : mArray)
            ComboB->addItem(t);
    }
    if (adjustWidth)
        mComboBoxTooltip::adjustDropDownWidth(ComboB);
}

qint32 getComboItemData(const QComboBox *ComboB)
{
    requireObject(ComboB);
    const int index = ComboB->currentIndex();
    if (index < 0)
        return 0;
    return ComboB->itemData(index, Qt::UserRole).toInt();
}

void clearListView(ListView *LView)
{
    requireObject(LView);
    LView->clearAll();
    LView->setView(ListView::Report);
}

void clearExListView(ExListView *LView)
{
    requireObject(LView);
    LView->clearItems();
}

void lockWindowRedraw(QWidget *ctl, bool lockIt)
{
    requireObject(ctl);
    if (lockIt) {
        ctl->setUpdatesEnabled(false);
        return;
    }
    ctl->setUpdatesEnabled(true);
    ctl->update();
}

} // namespace Navigation
