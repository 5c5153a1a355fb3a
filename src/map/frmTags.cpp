#include "frmTags.h"

#include "map/MapGroupDialogs.h"
#include "map/MapGroupView.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/Twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int kRowStep = 700;    // twips between two rows
constexpr int kFrameHeight = 840; // the inner frame's height without rows
constexpr int kOuterHeight = 7035;
constexpr int kOuterWidth = 8175; // to the right edge of its scroll bar
constexpr int kFrameLeft = 120; // where the rows' frame stands in the outer one

const char *const kSwatchColor = "swatchColor";

QColor toQColor(qint32 rgb)
{
    return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff);
}

void setSwatch(QFrame *swatch, qint32 rgb)
{
    swatch->setProperty(kSwatchColor, rgb);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, toQColor(rgb));
    swatch->setPalette(p);
}

qint32 swatchColor(const QFrame *swatch)
{
    return swatch->property(kSwatchColor).toInt();
}

bool ran(qint32 result)
{
    return result == Navigation::UpdateResult::Done;
}

QString tagsControl(const char *name, int i)
{
    return QLatin1String(name) + QStringLiteral("(%1)").arg(i);
}

} // namespace

frmTags::frmTags(MapGroupView *map, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_map(map)
{
    setObjectName(QStringLiteral("frmTags"));
    setWindowTitle(QStringLiteral("Gruppen"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(Twips::size(8235, 7890));

    auto label = [this](int i, const QString &text, int left) {
        auto *l = new QLabel(text, this);
        l->setObjectName(tagsControl("lblTagName", i));
        l->setGeometry(Twips::rect(left, 360, 900, 255));
    };
    label(0, QStringLiteral("Name"), 120);
    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setGeometry(Twips::rect(720, 315, 1335, 315));
    connect(txtFilter, &QLineEdit::returnPressed, this, [this] { refreshTags(); });
    chkShowFilter = new QCheckBox(QStringLiteral("Anzeigenfilter"), this);
    chkShowFilter->setObjectName(QStringLiteral("chkShowFilter"));
    chkShowFilter->setGeometry(Twips::rect(2280, 360, 1300, 255));
    connect(chkShowFilter, &QCheckBox::clicked, this, [this] { chkShowFilter_Click(); });
    label(1, QStringLiteral("Konturfarbe"), 3630);
    label(2, QString::fromUtf8("Füllfarbe"), 4605);
    const char *captions[2] = {"Schließen", "Übernehmen"};
    const int lefts[2] = {6720, 5520};
    for (int i = 0; i < 2; ++i) {
        cmdConfirm[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        cmdConfirm[i]->setObjectName(tagsControl("cmdConfirm", i));
        cmdConfirm[i]->setAutoDefault(false);
        cmdConfirm[i]->setGeometry(Twips::rect(lefts[i], 270, 1095, 375));
        connect(cmdConfirm[i], &QPushButton::clicked, this, [this, i] { cmdConfirm_Click(i); });
    }

    // The rows scroll inside the outer frame; its bar appears exactly when
    // the rows are taller than the frame.
    FrameOut = new QScrollArea(this);
    FrameOut->setObjectName(QStringLiteral("FrameOut"));
    FrameOut->setFrameShape(QFrame::NoFrame);
    // The frame ends where its scroll bar ends (inside the window's right
    // edge); the rows keep the room left of the bar, shown or not, so that
    // nothing of them passes under it.
    FrameOut->setGeometry(Twips::rect(0, 840, kOuterWidth, kOuterHeight));
    FrameOut->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FrameOut->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FrameOut->verticalScrollBar()->setObjectName(QStringLiteral("VScroll"));
    FrameScroll = new QWidget;
    FrameScroll->setObjectName(QStringLiteral("FrameScroll"));
    FrameScroll->setFixedSize(FrameOut->width() - FrameOut->verticalScrollBar()->sizeHint().width(),
                              Twips::toPixels(kFrameHeight));
    FrameOut->setWidget(FrameScroll);
    AddCTL();
    Twips::fitCaptions(this);
}

void frmTags::AddCTL()
{
    const int i = int(m_rows.size());
    const int top = 120 + i * kRowStep;
    RowControls r;
    r.txtName = new QLineEdit(FrameScroll);
    r.txtName->setObjectName(tagsControl("txtName", i));
    r.txtName->setGeometry(Twips::rect(kFrameLeft, top, 1935, 315));
    connect(r.txtName, &QLineEdit::textChanged, this, [this, i] { setMarker(i, true); });
    r.CheckShowMe = new QCheckBox(FrameScroll);
    r.CheckShowMe->setObjectName(tagsControl("CheckShowMe", i));
    r.CheckShowMe->setGeometry(Twips::rect(kFrameLeft + 2640, top, 255, 315));
    connect(r.CheckShowMe, &QCheckBox::toggled, this, [this, i] { setMarker(i, true); });
    auto swatch = [&](const char *name, int left) {
        auto *f = new QFrame(FrameScroll);
        f->setObjectName(tagsControl(name, i));
        f->setFrameShape(QFrame::NoFrame);
        f->setAutoFillBackground(true);
        f->setCursor(Qt::PointingHandCursor);
        f->setGeometry(Twips::rect(kFrameLeft + left, top, 855, 315));
        f->setProperty("row", i);
        f->installEventFilter(this);
        setSwatch(f, 0);
        return f;
    };
    r.FrameForeColor = swatch("FrameForeColor", 3480);
    r.FrameBackColor = swatch("FrameBackColor", 4440);
    auto button = [&](const char *name, const char *caption, int left) {
        auto *b = new QPushButton(QString::fromUtf8(caption), FrameScroll);
        b->setObjectName(tagsControl(name, i));
        b->setAutoDefault(false);
        b->setGeometry(Twips::rect(kFrameLeft + left, top, 1095, 315));
        return b;
    };
    r.cmdEdit = button("cmdEdit", "Ändern", 5400);
    r.cmdEdit->setEnabled(false);
    connect(r.cmdEdit, &QPushButton::clicked, this, [this, i] { cmdEdit_Click(i); });
    r.cmdDelete = button("cmdDelete", "Löschen", 6600);
    connect(r.cmdDelete, &QPushButton::clicked, this, [this, i] { cmdDelete_Click(i); });
    for (QWidget *w : {static_cast<QWidget *>(r.txtName), static_cast<QWidget *>(r.CheckShowMe),
                       static_cast<QWidget *>(r.FrameForeColor),
                       static_cast<QWidget *>(r.FrameBackColor),
                       static_cast<QWidget *>(r.cmdEdit), static_cast<QWidget *>(r.cmdDelete)})
        w->show();
    m_rows.append(r);
    // The frame grows for every row added, the spare one included.
    FrameScroll->setFixedHeight(FrameScroll->height() + Twips::toPixels(kRowStep));
}

void frmTags::removeRows()
{
    while (m_rows.size() > 1) {
        RowControls r = m_rows.takeLast();
        for (QWidget *w : {static_cast<QWidget *>(r.txtName),
                           static_cast<QWidget *>(r.CheckShowMe),
                           static_cast<QWidget *>(r.FrameForeColor),
                           static_cast<QWidget *>(r.FrameBackColor),
                           static_cast<QWidget *>(r.cmdEdit),
                           static_cast<QWidget *>(r.cmdDelete)})
            delete w;
    }
    FrameScroll->setFixedHeight(Twips::toPixels(kFrameHeight));
}

int frmTags::fillTags()
{
    ErrPtnr::Scope scope(QStringLiteral("frmTags"), QStringLiteral("Public Function fillTags()"));
    int result = 0;
    Recordset rs;
    scope.step([&] {
        rs = Navigation::executeSQL(QStringLiteral(
            "SELECT DISTINCT tag,forecolor,backcolor,showMe FROM tbShapeTags ORDER BY tag"));
    });
    if (scope.left() || !rs.isOpen())
        return result;
    if (rs.isEOF())
        return -1;
    QVector<TagRow> read;
    scope.step([&] {
        for (; !rs.isEOF(); rs.moveNext())
            read.append({rs.field(0).toString(), qint32(rs.field(1).toLong()), qint32(rs.field(2).toLong()),
                         qint32(rs.field(3).toLong())});
    });
    if (scope.left())
        return result;
    const QString filter = txtFilter->text();
    if (!filter.isEmpty()) {
        QVector<TagRow> matching;
        for (const TagRow &t : read)
            if (t.name.contains(filter, Qt::CaseInsensitive))
                matching.append(t);
        if (matching.isEmpty())
            txtFilter->clear();
        else
            read = matching;
    }
    if (m_map && m_map->CheckShowMe())
        chkShowFilter->setChecked(true);
    removeRows();
    FrameScroll->setFixedHeight(Twips::toPixels(kFrameHeight + kRowStep));
    tagRows = read;
    scope.step([&] {
        for (int k = 0; k < tagRows.size(); ++k) {
            if (k > 0)
                AddCTL();
            RowControls &r = m_rows[k];
            r.txtName->setText(tagRows[k].name);
            setSwatch(r.FrameForeColor, tagRows[k].fore);
            setSwatch(r.FrameBackColor, tagRows[k].back);
            r.CheckShowMe->setChecked(tagRows[k].show != 0);
            r.CheckShowMe->setEnabled(chkShowFilter->isChecked());
            // Setting the values raised the change events.
            setMarker(k, false);
        }
        result = 1;
    });
    FrameOut->verticalScrollBar()->setValue(0);
    return result;
}

void frmTags::refreshTags()
{
    removeRows();
    fillTags();
}

void frmTags::setMarker(int i, bool on)
{
    if (i < m_rows.size())
        m_rows[i].cmdEdit->setEnabled(on);
}

bool frmTags::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *f = qobject_cast<QFrame *>(watched); f && f->property("row").isValid()) {
            swatchClick(f, f->property("row").toInt());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTags::swatchClick(QFrame *swatch, int i)
{
    const qint32 before = swatchColor(swatch);
    const qint64 chosen = MapGroupDialogs::chooseColor(this, before);
    // A cancelled choice keeps the swatch's colour.
    if (chosen < 0)
        return;
    if (chosen != before)
        setMarker(i, true);
    setSwatch(swatch, qint32(chosen));
}

bool frmTags::saveRow(int i)
{
    const RowControls &r = m_rows.at(i);
    const QString listed = tagRows.at(i).name;
    const QString name = r.txtName->text();
    const qint32 show = r.CheckShowMe->isChecked() ? 1 : 0;
    // The group and its shapes' visibility are stored together or not at
    // all; whatever the database refuses (a name the key holds already
    // among it) is shown in the error dialog.
    ErrPtnr::Scope scope(QStringLiteral("frmTags"),
                         QStringLiteral("Private Function saveRow(Index As Integer) As Boolean"));
    bool stored = false;
    scope.step([&] {
        Connection &c = *Module1::dbConnection();
        Transaction tx(c);
        c.execute(QStringLiteral("UPDATE tbShapeTags SET Tag = ?, ForeColor = ?, BackColor = ?, "
                                 "ShowMe = ? WHERE Tag = ?"),
                  {name, swatchColor(r.FrameForeColor), swatchColor(r.FrameBackColor), show,
                   listed});
        // The group's shapes and their inner contours follow its show value.
        for (const char *column : {"ShapeID", "ParentID"})
            c.execute(QStringLiteral("UPDATE tbShapes SET DrawMe = ? WHERE ") +
                          QLatin1String(column) +
                          QStringLiteral(" IN (SELECT ShapeID FROM tbShapeTags WHERE Tag = ?)"),
                      {show, name});
        tx.commit();
        stored = true;
    });
    if (!stored)
        return false;
    // Later saves of this row find the group under its new name.
    tagRows[i] = {name, swatchColor(r.FrameForeColor), swatchColor(r.FrameBackColor), show};
    setMarker(i, false);
    return true;
}

void frmTags::cmdConfirm_Click(int index)
{
    if (index == 1) {
        for (int i = 0; i < m_rows.size() && i < tagRows.size(); ++i)
            if (m_rows[i].cmdEdit->isEnabled())
                saveRow(i);
        if (m_map)
            m_map->ReloadDrawing();
        return;
    }
    reject();
    if (m_closed && m_map)
        m_map->ReloadDrawing();
}

void frmTags::cmdEdit_Click(int i)
{
    if (DialogService::msgBox(QStringLiteral("Möchten Sie die Gruppe wirklich ändern?"),
                              MsgStyle::YesNo | MsgStyle::Question, programTitle(),
                              this) != MsgResult::Yes)
        return;
    // A refused save keeps the row as typed, with its marker.
    if (saveRow(i))
        refreshTags();
}

void frmTags::cmdDelete_Click(int i)
{
    if (DialogService::msgBox(QStringLiteral("Möchten Sie die Gruppe wirklich löschen?"),
                              MsgStyle::YesNo | MsgStyle::Question, programTitle(),
                              this) != MsgResult::Yes)
        return;
    const QString listed = tagRows.at(i).name;
    // The shapes shown again and the group gone, together or not at all.
    Transaction tx(*Module1::dbConnection());
    for (const char *column : {"ShapeID", "ParentID"})
        if (!ran(Navigation::UpdateSQL(QStringLiteral("UPDATE tbShapes SET DrawMe = 1 WHERE ") +
                                           QLatin1String(column) +
                                           QStringLiteral(" IN (SELECT ShapeID FROM tbShapeTags "
                                                          "WHERE Tag = ?)"),
                                       QVariantList{listed})))
            return;
    if (!ran(Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbShapeTags WHERE Tag = ?"),
                                   QVariantList{listed})))
        return;
    tx.commit();
    refreshTags();
}

void frmTags::chkShowFilter_Click()
{
    const bool on = chkShowFilter->isChecked();
    if (m_map)
        m_map->setCheckShowMe(on);
    for (const RowControls &r : m_rows)
        r.CheckShowMe->setEnabled(on);
    if (m_map)
        m_map->ReloadDrawing();
}

bool frmTags::mayClose()
{
    int first = -1;
    for (int i = 0; i < m_rows.size() && i < tagRows.size() && first < 0; ++i)
        if (m_rows[i].cmdEdit->isEnabled())
            first = i;
    if (first < 0)
        return true;
    if (DialogService::msgBox(QStringLiteral("Sie haben Angaben geändert.\nSollen alle Änderungen "
                                             "gespeichert werden?"),
                              MsgStyle::YesNo | MsgStyle::Exclamation, programTitle(),
                              this) != MsgResult::Yes)
        return true;
    bool all = true;
    for (int i = first; i < m_rows.size() && i < tagRows.size(); ++i)
        if (m_rows[i].cmdEdit->isEnabled())
            all = saveRow(i) && all;
    return all;
}

void frmTags::done(int r)
{
    // A refused save keeps the editor open with the refused row.
    if (!mayClose())
        return;
    m_closed = true;
    QDialog::done(r);
}

void frmTags::openFromMap(MapGroupView *map, QWidget *parent)
{
    frmTags dialog(map, parent);
    if (dialog.fillTags() != 1) {
        DialogService::msgBox(QStringLiteral("Sie haben noch keine Gruppen angelegt"),
                              MsgStyle::OKOnly, programTitle(), parent);
        return;
    }
    DialogService::instance().exec(&dialog);
}

#include "moc_frmTags.cpp"
