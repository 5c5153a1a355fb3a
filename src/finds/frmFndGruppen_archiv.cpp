// The archive tab: its four store-location choosers, the tracking of its
// edits, the colour that tells a single find's row from the group's, and
// reading and saving the archive row of the group or of a single find.
#include "frmFndGruppen.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core/FieldValue.h"
#include "core/GermanFormat.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/mDBHelper_ausstellung.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"
#include "excavation/AsgTree.h"
#include "search/frmSuchen.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <cmath>
#include <limits>
#include <optional>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>

namespace {

// The list of a chooser: the entries below the main entries of its
// category, whatever their own category, by text.
QString archivChooserSql(qint32 category, const char *gap)
{
    return QStringLiteral("SELECT tbAuswahl.AuswahlID as AID, tbAuswahl.AuswahlKategorie as AKAT "
                          "FROM tbAuswahl, tbAuswahl Auswahl1 WHERE (Auswahl1.AuswahlID = "
                          "tbAuswahl.AuswahlNr And Auswahl1.AuswahlTypnr = ") +
           QString::number(category) + QStringLiteral(")") + QString::fromLatin1(gap) +
           QStringLiteral("ORDER BY tbAuswahl.AuswahlKategorie");
}

// Delete in a chooser empties it.
class ArchivDeleteKey : public QObject
{
public:
    ArchivDeleteKey(QObject *parent, std::function<void()> pressed)
        : QObject(parent), m_pressed(std::move(pressed))
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            m_pressed();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_pressed;
};

} // namespace

void frmFndGruppen::fillStandortCombos()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillStandortCombos()"));
    const struct
    {
        DataCombo *combo;
        qint32 category;
        const char *gap; // the blanks before ORDER BY, as the statements stand
    } choosers[] = {{DCStandortAb2004, 601, "  "},
                    {DCStandortBis2003, 602, "   "},
                    {DCStandortRest, 603, "   "},
                    {DCStandortSonst, 604, "   "}};
    for (const auto &c : choosers) {
        scope.step([&] {
            c.combo->setBoundValue(FieldValue::null());
            c.combo->setText(QString());
            c.combo->setRowSource(Navigation::executeSQL(archivChooserSql(c.category, c.gap)),
                                  QStringLiteral("AKAT"), QStringLiteral("AID"));
        });
    }
}

void frmFndGruppen::wireArchivEdits()
{
    const struct
    {
        DataCombo *combo;
        QString *bound;
    } choosers[] = {{DCStandortAb2004, &boundStandortAb2004},
                    {DCStandortBis2003, &boundStandortBis2003},
                    {DCStandortRest, &boundStandortRest},
                    {DCStandortSonst, &boundStandortSonst}};
    for (const auto &c : choosers) {
        DataCombo *combo = c.combo;
        QString *bound = c.bound;
        connect(combo, &DataCombo::Change, this, [this, combo, bound] {
            // A typed text that names no entry keeps the entry chosen before.
            if (combo->isMatched())
                *bound = combo->boundText();
            markArchivChanged();
        });
        combo->installEventFilter(new ArchivDeleteKey(combo, [combo, bound] {
            combo->setText(QString());
            *bound = QStringLiteral("0");
        }));
    }
    const struct
    {
        QLineEdit *box;
        const char *label; // nullptr: no length guard
    } texts[] = {{txtKartonNr, "Karton"},           {txtLeihnehmer, "Leihnehmer"},
                 {txtAusstellungen, "Ausstellung"}, {txtRegalPlatzArchiv, nullptr},
                 {txtSonderAusstellungen, nullptr}, {txtStOBemerkungen, nullptr}};
    for (const auto &t : texts) {
        QLineEdit *box = t.box;
        const QString label = t.label ? QString::fromUtf8(t.label) : QString();
        connect(box, &QLineEdit::textChanged, this, [this, box, label] {
            if (!label.isEmpty())
                mHelper::checkTextLength(box, label, 255, true);
            markArchivChanged();
        });
    }
    connect(txtVersW, &QLineEdit::textChanged, this, [this] {
        const QString text = txtVersW->text();
        if (!text.isEmpty()) {
            bool numeric = false;
            QLocale(QLocale::German).toDouble(text, &numeric);
            if (numeric)
                mHelper::checkTextLength(txtVersW, QStringLiteral("Der Versicherungwert"), 10,
                                         true);
            else
                DialogService::msgBox(QStringLiteral("Der Versicherungswert muss eine Zahl "
                                                     "sein. Bitte ändern Sie den Wert."));
        }
        markArchivChanged();
    });
}

void frmFndGruppen::markArchivChanged()
{
    // Without a row on screen an edit has nowhere to be saved.
    if (!onRow(oRsArchiv))
        return;
    btnArchivSpeichern->setEnabled(true);
    archivChanged = true;
}

void frmFndGruppen::setArchivBackColor(qint16 marker)
{
    archivMarker = marker;
    const QColor colour =
        marker == 1 ? QColor(192, 192, 255) : QApplication::palette().color(QPalette::Base);
    for (QWidget *field :
         {static_cast<QWidget *>(txtKartonNr), static_cast<QWidget *>(txtLeihnehmer),
          static_cast<QWidget *>(txtRegalPlatzArchiv),
          static_cast<QWidget *>(txtSonderAusstellungen), static_cast<QWidget *>(txtAusstellungen),
          static_cast<QWidget *>(txtStOBemerkungen), static_cast<QWidget *>(txtVersW),
          static_cast<QWidget *>(DCStandortAb2004), static_cast<QWidget *>(DCStandortBis2003),
          static_cast<QWidget *>(DCStandortRest), static_cast<QWidget *>(DCStandortSonst)})
        mHelper::setCtlBackColor(field, colour);
}

void frmFndGruppen::clearBoldItems(ListView *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ListView::setCellBold(list->topLevelItem(i), 1, false);
    list->viewport()->update();
}

// --- reading and saving the archive row ---

namespace {

// A text column of the archive row; Null shows as "".
QString archivRowText(const Recordset &r, const char *column)
{
    const FieldValue v = r.field(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

// The insurance value typed in German ("12,5"), rounded half to even to a
// whole number of the column's range; false for anything else (a text, a
// value beyond the range).
bool archivInsuranceValue(const QString &typed, qint32 *value)
{
    if (typed.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    // On its decimal digits where it is a plain decimal, so that no binary
    // fraction decides a tie; otherwise as the locale reads it (exponent,
    // groups).
    QString whole = GermanFormat::roundDecimal(typed, 0, &ok);
    double number = 0;
    if (ok) {
        number = whole.toDouble(&ok);
    } else {
        const double read = QLocale(QLocale::German).toDouble(typed, &ok);
        if (ok)
            number = std::nearbyint(read); // the default rounding: ties to even
    }
    if (!ok || !std::isfinite(number) || number > std::numeric_limits<qint32>::max() ||
        number < std::numeric_limits<qint32>::min())
        return false;
    *value = qint32(number);
    return true;
}

const char kArchivNoNumber[] =
    "Der Versicherungswert muss eine Zahl sein. Bitte ändern Sie den Wert.";

} // namespace

bool frmFndGruppen::leseDatenArchiv(qint16 kind, qint32 id)
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function leseDatenArchiv() b Boolean"));
    bool shown = false;
    scope.step([&] {
        oRsArchiv = Navigation::executeSQL(
            QStringLiteral("SELECT * FROM tbArchiv WHERE FndArt = ? AND fndID = ?"),
            QVariantList{kind, id});
    });
    scope.step([&] {
        const Recordset &r = oRsArchiv;
        if (!onRow(r)) {
            // No row: nothing of the previous find may stay on screen as if
            // it were this one's.
            for (QLineEdit *e : {txtKartonNr, txtRegalPlatzArchiv, txtStOBemerkungen,
                                 txtLeihnehmer, txtAusstellungen, txtSonderAusstellungen,
                                 txtVersW})
                e->clear();
            showStandorte(r);
            return;
        }
        txtKartonNr->setText(archivRowText(r, "KartonNr"));
        txtRegalPlatzArchiv->setText(archivRowText(r, "RegalPlatzArchiv"));
        txtStOBemerkungen->setText(archivRowText(r, "StOBemerkungen"));
        if (Module1::isLVX()) {
            const char *column = optAktuell[0]->isChecked() ? "ZEB2004" : "ZEB2003";
            searchStandort(Module1::nzLong(r.field(QLatin1String(column))), true);
            // The loans register lists single finds only.
            txtAusstellungen->setText(kind == 2 ? mDBHelper::getAusstellungHistorie(id)
                                                : QString());
            txtLeihnehmer->setText(archivRowText(r, "Leihnehmer"));
            if (archivRight)
                Module1::setWriteRightsCaption(true);
            if (ownerLayout) {
                txtLeihnehmer->setText(archivRowText(r, "Eigentuemer"));
                txtVersW->setText(archivRowText(r, "FndVersW"));
            }
        } else {
            txtAusstellungen->setText(archivRowText(r, "Ausstellungen"));
            txtSonderAusstellungen->setText(archivRowText(r, "SonderAusstellungen"));
            txtLeihnehmer->setText(archivRowText(r, "Leihnehmer"));
        }
        showStandorte(r);
        shown = true;
    });
    // What the filled controls marked is no edit.
    btnArchivSpeichern->setEnabled(false);
    archivChanged = false;
    return shown;
}

bool frmFndGruppen::btnArchivSpeichern_Click()
{
    if (!archivRight) {
        DialogService::msgBox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"),
                              MsgStyle::OKOnly);
        return false;
    }
    return schreibeDatenArchiv();
}

bool frmFndGruppen::schreibeDatenArchiv()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Function schreibeDatenArchiv() b Boolean"));
    Recordset &r = oRsArchiv;
    if (!onRow(r))
        return false;
    // Nothing edited since the last store (a second run for the same click):
    // nothing is written, no audit row, no change row.
    if (!archivChanged)
        return true;
    const bool lvx = Module1::isLVX();
    // The length guards cut in the boxes and tell so before anything is
    // written.
    scope.step([&] {
        mHelper::checkTextLength(txtKartonNr, QStringLiteral("Karton"), 255, false);
        mHelper::checkTextLength(txtRegalPlatzArchiv, QStringLiteral("Regalplatz Archiv "), 255,
                                 false);
        mHelper::checkTextLength(txtStOBemerkungen, QStringLiteral("Bemerkungen"), 255, false);
        if (!lvx) {
            mHelper::checkTextLength(txtAusstellungen, QStringLiteral("Ausstellung"), 255, false);
            mHelper::checkTextLength(txtSonderAusstellungen, QStringLiteral("Sonderausstellung"),
                                     255, false);
            mHelper::checkTextLength(txtLeihnehmer, QStringLiteral("Leihnehmer"), 255, false);
        }
    });
    if (scope.left())
        return false;
    std::optional<qint32> versW;
    if (lvx && ownerLayout) {
        bool numeric = txtVersW->text().isEmpty();
        if (!numeric)
            QLocale(QLocale::German).toDouble(txtVersW->text(), &numeric);
        qint32 value = 0;
        if (numeric) {
            mHelper::checkTextLength(txtVersW, QStringLiteral("Der Versicherungswert"), 10, false);
            numeric = archivInsuranceValue(txtVersW->text(), &value);
        }
        if (numeric)
            versW = value;
        else
            DialogService::msgBox(QString::fromUtf8(kArchivNoNumber));
    }
    // The location change takes the node chosen in the tree; none chosen
    // changes nothing.
    struct
    {
        bool change = false;
        const char *column = nullptr;
        qint32 oldID = 0, newID = 0;
        QString reason;
    } move;
    if (lvx && chkStandortChange->isChecked()) {
        if (QTreeWidgetItem *node = tvStandort->currentItem()) {
            const QString key = AsgTree::key(node);
            move.newID = key.mid(key.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
            if (move.newID != 0 && !key.startsWith(QLatin1String("ID")) &&
                !key.startsWith(QLatin1String("1I"))) {
                const bool current = optAktuell[0]->isChecked();
                move.column = current ? "ZEB2004" : "ZEB2003";
                move.reason = current ? QStringLiteral("Aktueller Standort geändert")
                                      : QStringLiteral("Standardstandort geändert");
                move.oldID = Module1::nzLong(r.field(QLatin1String(move.column)));
                // The place the row holds already is no change to log.
                move.change = move.newID != move.oldID;
            }
        }
    }
    bool stored = false;
    // This run takes the edits: a run started meanwhile finds none to store.
    archivChanged = false;
    scope.step([&] {
        // The log row, the row and its audit row reach the database together:
        // a refused update leaves no move logged that never happened.
        std::unique_ptr<Transaction> tx = Navigation::transactionFor(r);
        const qint16 kind = qint16(Module1::nzLong(r.field(QStringLiteral("FndArt"))));
        auto set = [&r](const char *column, const FieldValue &v) {
            r.setValue(QLatin1String(column), v);
        };
        if (!lvx) {
            set("KartonNr", FieldValue(txtKartonNr->text()));
            set("Ausstellungen", FieldValue(txtAusstellungen->text()));
            set("Leihnehmer", FieldValue(txtLeihnehmer->text()));
            set("RegalPlatzArchiv", FieldValue(txtRegalPlatzArchiv->text()));
            set("SonderAusstellungen", FieldValue(txtSonderAusstellungen->text()));
            set("StOBemerkungen", FieldValue(txtStOBemerkungen->text()));
            const struct
            {
                const char *column;
                DataCombo *combo;
                const QString *bound;
            } choosers[] = {{"ZEB2004", DCStandortAb2004, &boundStandortAb2004},
                            {"ZEB2003", DCStandortBis2003, &boundStandortBis2003},
                            {"StORestaurierung", DCStandortRest, &boundStandortRest},
                            {"StOSonst", DCStandortSonst, &boundStandortSonst}};
            for (const auto &c : choosers)
                set(c.column, FieldValue(c.combo->isMatched() && !c.bound->isEmpty()
                                             ? c.bound->toInt()
                                             : 0));
        } else {
            if (archivRight)
                set("KartonNr", FieldValue(txtKartonNr->text()));
            if (ownerLayout) {
                set("Eigentuemer", FieldValue(txtLeihnehmer->text()));
                if (versW)
                    set("FndVersW", FieldValue(*versW));
            }
            set("RegalPlatzArchiv", FieldValue(txtRegalPlatzArchiv->text()));
            set("StOBemerkungen", FieldValue(txtStOBemerkungen->text()));
            if (move.change) {
                StandortWechsel(move.oldID, move.newID, move.reason, kind);
                set(move.column, FieldValue(move.newID));
            }
        }
        set("LastChange", FieldValue(Navigation::lastChangeNow()));
        r.update();
        mHelper::writeProtokoll(QStringLiteral("tbArchiv"), r.field(0).toLong(),
                                r.field(1).toString(), QString::fromUtf8("geändert"));
        if (tx)
            tx->commit();
        stored = true;
    });
    if (!stored) {
        // Nothing reached the database: the row as stored, the edits on
        // screen and still to be saved.
        ErrPtnr::Scope reread(this, QStringLiteral("Function schreibeDatenArchiv() b Boolean"));
        reread.step([&] { undoFailedStore(r); });
        archivChanged = true;
        btnArchivSpeichern->setEnabled(true);
        return false;
    }
    scope.step([&] {
        if (Module1::dbKind() != 2)
            r.resync(AffectRecords::Current);
    });
    btnArchivSpeichern->setEnabled(false);
    archivChanged = false;
    return true;
}

void frmFndGruppen::txtArchivFndGrp_GotFocus()
{
    if (!checkChanged() || !Module1::hasArchiv())
        return;
    leseDatenArchiv(1, rsValue("FndGrpID"));
    clearBoldItems(LVFndArchivListe);
    setArchivBackColor(2);
}

void frmFndGruppen::txtArchivFndGrp_Click()
{
    setArchivBackColor(2);
}

void frmFndGruppen::LVFndArchivListe_MouseDown(const QPoint &at)
{
    if (!checkChanged())
        return;
    clearBoldItems(LVFndArchivListe);
    QTreeWidgetItem *row = LVFndArchivListe->itemAt(at);
    LVFndArchivListe->setCurrentItem(row);
    if (!row) {
        LVFndArchivListe->clearSelection();
        return;
    }
    row->setSelected(true);
    ListView::setCellBold(row, 1, true);
    leseDatenArchiv(2, row->text(0).trimmed().toInt());
}

void frmFndGruppen::LVFndArchivListe_Click()
{
    if (selectedRow(LVFndArchivListe))
        setArchivBackColor(1);
}

void frmFndGruppen::LVFndArchivListe_MouseMove(const QPoint &at)
{
    Navigation::LVAutoTool(LVFndArchivListe, float(Twips::fromPixels(at.x())),
                           float(Twips::fromPixels(at.y())),
                           QStringLiteral("Klicken Sie auf einen Eintrag um sich die Archivdaten "
                                          "anzeigen zu lassen."));
}

void frmFndGruppen::optAktuell_Click(int index)
{
    // The stored location of that kind, whatever the tree shows unsaved.
    const char *column = index == 0 ? "ZEB2004" : "ZEB2003";
    searchStandort(onRow(oRsArchiv) ? Module1::nzLong(oRsArchiv.field(QLatin1String(column))) : 0,
                   true);
}

void frmFndGruppen::btnSearchArchiv_Click()
{
    frmSuchen::showSearch(archivMarker == 1 ? QStringLiteral("ArchivEFund")
                                            : QStringLiteral("ArchivGrp"));
}

void frmFndGruppen::rowWrittenBesides(const QString &table, const QVariant &id)
{
    const qint16 kind = table.compare(QLatin1String("tbFundGrp"), Qt::CaseInsensitive) == 0 ? 1
                        : table.compare(QLatin1String("tbEFund"), Qt::CaseInsensitive) == 0
                            ? 2
                            : 0;
    if (kind == 0 || !onRow(oRsArchiv) ||
        Module1::nzLong(oRsArchiv.field(QStringLiteral("FndArt"))) != kind ||
        Module1::nzLong(oRsArchiv.field(QStringLiteral("FndID"))) != id.toInt())
        return;
    if (archivChanged) {
        // The edits stay; the save stores them over the newer row.
        oRsArchiv.takeNewerRow();
        return;
    }
    // The group's record is read again as a whole, its archive row with it.
    if (kind == 1 && rsValue("FndGrpID") == id.toInt() && !hasUnsavedEdits())
        return;
    leseDatenArchiv(kind, id.toInt());
}

void frmFndGruppen::wireArchivRows()
{
    connect(btnArchivSpeichern, &QPushButton::clicked, this, [this] { btnArchivSpeichern_Click(); });
    connect(btnSearchArchiv, &QPushButton::clicked, this, [this] { btnSearchArchiv_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(optAktuell[i], &QRadioButton::clicked, this, [this, i] { optAktuell_Click(i); });
    txtArchivFndGrp->installEventFilter(this);
    LVFndArchivListe->installEventFilter(this);
    LVFndArchivListe->viewport()->installEventFilter(this);
    LVFndArchivListe->setMouseTracking(true);
}

bool frmFndGruppen::archivEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == txtArchivFndGrp) {
        if (type == QEvent::FocusIn) {
            // Focus that comes back with the window is no entering.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                txtArchivFndGrp_GotFocus();
        } else if (type == QEvent::MouseButtonRelease) {
            txtArchivFndGrp_Click();
        }
        return false;
    }
    if (watched == LVFndArchivListe) {
        if (type == QEvent::FocusIn && selectedRow(LVFndArchivListe))
            setArchivBackColor(1);
        return false;
    }
    if (watched != LVFndArchivListe->viewport())
        return false;
    // The viewport gets other events too: only a mouse event is one.
    switch (type) {
    case QEvent::MouseButtonPress:
        LVFndArchivListe_MouseDown(static_cast<QMouseEvent *>(event)->position().toPoint());
        // The press chose the row (or none) itself.
        return true;
    case QEvent::MouseButtonRelease:
        LVFndArchivListe_Click();
        return false;
    case QEvent::MouseMove:
        LVFndArchivListe_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    default:
        return false;
    }
}
