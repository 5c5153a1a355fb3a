// The mapping between a row of tbFundstellen and the window's controls:
// reading, clearing, checking and writing, and the change marks.
#include "frmFndStelle.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_mapsheets.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/AutoCompleteComboBoxModule.h"
#include "core_ui/ListView.h"
#include "core_ui/Module1_openwindows.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"
#include "core_ui/mHelper_ui.h"
#include "core_ui/modTBOverWriteMode.h"
#include "findspots/FindSpotLists.h"
#include "findspots/FindSpotRegister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

constexpr qint32 RightFindSpotRecord = 21;
const QString kFndStMask = QStringLiteral("__ / __ / ___");

// The nine description columns, in line order.
const char *const kLineColumns[9] = {"eins",   "zwei",   "drei", "vier", "fuenf",
                                     "sechs", "sieben", "acht", "neun"};

QString shownText(const FieldValue &v)
{
    return Navigation::isEmptyValue(v) ? QString() : v.toString();
}

// A box's text as stored: an empty or zero text is the empty text.
FieldValue storedText(const QString &text)
{
    return FieldValue(Navigation::isEmptyValue(FieldValue(text)) ? QStringLiteral("")
                                                                  : text);
}

} // namespace

void frmFndStelle::buildRecordControls(QFrame *frame)
{
    auto label = [frame](const char *name, const char *caption, int left, int top, int width) {
        auto *l = new QLabel(QString::fromUtf8(caption), frame);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(Twips::rect(left, top - 255, width, 240));
        return l;
    };
    auto text = [this, frame](const char *name, int left, int top, int width, bool tip) {
        auto *box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(Twips::rect(left, top, width, 315));
        connect(box, &QLineEdit::textChanged, this, [this, box, tip](const QString &t) {
            if (tip)
                box->setToolTip(t);
            fieldChanged();
        });
        return box;
    };
    // The type-ahead, the cascade and the change marks of the seven lists
    // are the lists module's.
    auto combo = [frame](const char *name, int left, int top, int width) {
        auto *c = new QComboBox(frame);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setGeometry(Twips::rect(left, top, width, 330));
        return c;
    };

    QLabel *lblFST = label("lblFSTNr", "Fundstelle", 120, 420, 2880);
    txtFSTNr = text("txtFSTNr", 120, 420, 2880, false);
    QFont bold = txtFSTNr->font();
    bold.setBold(true);
    txtFSTNr->setFont(bold);
    lblFST->setFont(bold);
    txtFSTNr->installEventFilter(this);
    label("lblFstIdent", "Identifikationsnummer", 3120, 420, 2280);
    txtFstIdent = text("txtFstIdent", 3120, 420, 2280, false);
    label("lblZustand", "Zustand", 5520, 420, 1920);
    const char *const marks[4] = {"X", "( )", "?", "(X)"};
    for (int i = 0; i < 4; ++i) {
        auto *chk = new QCheckBox(QString::fromUtf8(marks[i]), frame);
        chk->setObjectName(QStringLiteral("chkZustand(%1)").arg(i));
        chk->setGeometry(Twips::rect(5520 + i * 525, 435, 510, 285));
        connect(chk, &QCheckBox::clicked, this, [this] { fieldChanged(); });
        chkZustand[i] = chk;
    }

    label("lblRegBez", "Regierungsbezirk", 120, 1020, 3600);
    CBRegBez = combo("CBRegBez", 120, 1020, 3600);
    label("lblKreis", "Kreis", 3840, 1020, 3600);
    CBKreis = combo("CBKreis", 3840, 1020, 3600);
    label("lblGemeinde", "Gemeinde", 120, 1620, 3600);
    CBGemeinde = combo("CBGemeinde", 120, 1620, 3600);
    label("lblGemarkung", "Gemarkung", 3840, 1620, 3600);
    CBGemarkung = combo("CBGemarkung", 3840, 1620, 3600);

    label("lblFstOrtsteil", "Ortsteil", 120, 2220, 2280);
    txtFstOrtsteil = text("txtFstOrtsteil", 120, 2220, 2280, true);
    label("lblFstFlur", "Flur", 2520, 2220, 960);
    txtFstFlur = text("txtFstFlur", 2520, 2220, 960, false);
    label("lblFstFlurstueck", "Flurst.Nr.", 3600, 2220, 1200);
    txtFstFlurstueck = text("txtFstFlurstueck", 3600, 2220, 1200, false);
    label("lblFstFlurName", "Flurstück", 4920, 2220, 2520);
    txtFstFlurName = text("txtFstFlurName", 4920, 2220, 2520, true);

    label("lblFstGrundbesitzer", "Grundbesitzer", 120, 2820, 3600);
    txtFstGrundbesitzer = text("txtFstGrundbesitzer", 120, 2820, 3600, true);
    label("lblCapTK25", "TK25", 3840, 2820, 1320);
    CBTK25 = combo("CBTK25", 3840, 2820, 1320);
    label("lblCapDGK5", "DGK5", 3840, 3420, 1320);
    CBDGK5 = combo("CBDGK5", 3840, 3420, 1320);
    QFont sheetFont(QStringLiteral("Arial"));
    sheetFont.setPointSizeF(9.75);
    sheetFont.setBold(true);
    lblTK25 = new QLabel(QStringLiteral("TK25:"), frame);
    lblTK25->setObjectName(QStringLiteral("lblTK25"));
    lblTK25->setFont(sheetFont);
    lblTK25->setGeometry(Twips::rect(5280, 2835, 2160, 285));
    lblDGK5 = new QLabel(QStringLiteral("DGK5:"), frame);
    lblDGK5->setObjectName(QStringLiteral("lblDGK5"));
    lblDGK5->setFont(sheetFont);
    lblDGK5->setGeometry(Twips::rect(5280, 3435, 2160, 285));

    label("lblObject", "Objekt", 120, 4020, 3000);
    CBObject = combo("CBObject", 120, 4020, 3000);
    txtBezeichnung = text("txtBezeichnung", 3240, 4020, 3480, false);
    QFont symbolFont(QStringLiteral("Signat"));
    symbolFont.setPointSizeF(21.75);
    lblSig = new QLabel(QStringLiteral("J"), frame);
    lblSig->setObjectName(QStringLiteral("lblSig"));
    lblSig->setFont(symbolFont);
    lblSig->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSig->setAttribute(Qt::WA_TranslucentBackground);
    lblSig->setGeometry(Twips::rect(6840, 3900, 600, 540));
    // A click prints the catalogue of the symbols.
    lblSig->installEventFilter(this);

    m_lists = new FindSpotLists({CBRegBez, CBKreis, CBGemeinde, CBGemarkung, CBTK25, CBDGK5,
                                 CBObject},
                                QStringLiteral("frmFndStelle"), this);
    m_lists->setLabels(lblTK25, lblDGK5, lblSig);
    m_lists->setMarkChanged([this] { fieldChanged(); });
}

void frmFndStelle::fieldChanged()
{
    markChanged();
}

void frmFndStelle::chooseFromRow(int which, const FieldValue &value, bool zeroIsValue)
{
    const auto list = FindSpotLists::List(which);
    if (value.isNull() || (!zeroIsValue && Navigation::isEmptyValue(value))) {
        QComboBox *cb = m_lists->combo(list);
        {
            QSignalBlocker block(cb);
            AutoCompleteComboBoxModule::emptyChoice(cb);
        }
        // The lower lists and the labels follow the empty choice too.
        m_lists->changeOrClick(list);
        return;
    }
    m_lists->choose(list, Module1::nzLong(value));
}

QString frmFndStelle::parcelIdentifier(const FieldValue &gemarkNr, const QString &flur,
                                       const QString &flurstueck)
{
    if (Navigation::isEmptyValue(gemarkNr) || Navigation::isEmptyValue(FieldValue(flur))
        || Navigation::isEmptyValue(FieldValue(flurstueck)))
        return QString();
    // The id is a number read from the row, never typed text.
    const QString official = Navigation::getSQLResult(
        QStringLiteral("GemarkNr"), QStringLiteral("tbGemarkung"),
        QStringLiteral("GemarkungID = ") + QString::number(Module1::nzLong(gemarkNr)));
    return QStringLiteral("03") + (official.isEmpty() ? QStringLiteral("-") : official)
           + QStringLiteral("-") + flur + QStringLiteral("-") + flurstueck;
}

bool frmFndStelle::leseDaten()
{
    if (!rs.isOpen() || (rs.isBOF() && rs.isEOF()))
        return false;
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub leseDaten()"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    scope.step([&] {
        if (beschreibungEnlarged)
            resetBeschreibungHeights();
        if (koordListEnlarged)
            resetKoordList();
    });
    auto field = [this](const char *name) { return rs.field(QString::fromLatin1(name)); };
    scope.step([&] {
        // The top lists are read again with every record: rows added in
        // another window since show without a restart.
        m_lists->fillRegBez();
        m_lists->fillTK25();
        m_lists->fillFSTObj();
        txtFSTNr->setText(shownText(field("FndStNr")));
        txtFstOrtsteil->setText(shownText(field("FDORT")));
        // Parents before children: each lower list holds the children of
        // its parent before its own entry is chosen.
        chooseFromRow(FindSpotLists::RegBez, field("Reg_BezkNr"), false);
        chooseFromRow(FindSpotLists::Kreis, field("LdkkNr"), false);
        chooseFromRow(FindSpotLists::Gemeinde, field("GemeindeNr"), false);
        chooseFromRow(FindSpotLists::Gemarkung, field("GemarkNr"), false);
        txtBezeichnung->setText(shownText(field("Beschreibung")));
        txtFstFlur->setText(shownText(field("Flur")));
        txtFstFlurstueck->setText(shownText(field("Flurstueck")));
        txtFstFlurName->setText(parcelIdentifier(field("GemarkNr"), txtFstFlur->text(),
                                                 txtFstFlurstueck->text()));
        txtFstIdent->setText(shownText(field("Schluesselnummer")));
        txtFstGrundbesitzer->setText(shownText(field("Grundbesitzer")));
        for (int i = 0; i < 9; ++i)
            txtBeschreibung[i]->setPlainText(shownText(field(kLineColumns[i])));
    });
    scope.step([&] { generateBeschreibungGesamt(); });
    scope.step([&] { KoordinatenFuellen(); });
    scope.step([&] {
        chooseFromRow(FindSpotLists::Object, field("SignatID"), true);
        chooseFromRow(FindSpotLists::TK25, field("TK25ID"), false);
        chooseFromRow(FindSpotLists::DGK5, field("DGK5ID"), false);
    });
    scope.step([&] {
        // A Null mark (rows written by other programs) shows unchecked.
        for (int i = 0; i < 4; ++i)
            chkZustand[i]->setChecked(
                Module1::nzLong(rs.field(QStringLiteral("ObjZu%1").arg(i + 1))) != 0);
    });
    scope.step([&] { reloadMapForRecord(); });
    scope.step([&] { fillQuellen(); });
    scope.step([&] { Module1::closeOpenWindows(true); });
    scope.step([&] {
        const FieldValue id = field("FndStID");
        if (!Navigation::isEmptyValue(id))
            Navigation::setAktFndStID(Module1::nzLong(id));
        Module1::saveLastFndSt(0);
    });
    scope.step([&] {
        Navigation::setAktAsgID(FindSpotRegister::firstExcavation(Navigation::aktFndStID()));
        Module1::saveLastAsg(Navigation::aktAsgID());
    });
    scope.step([&] {
        TVAsg->clear();
        Navigation::lockWindowRedraw(TVAsg, false);
        fillMainTV();
    });
    scope.step([&] {
        btnSpeichern->setEnabled(false);
        Navigation::showCountRs(rs, 0);
    });
    isReading = wasReading;
    contentChanged = false;
    return true;
}

void frmFndStelle::clearAll()
{
    const bool wasReading = isReading;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub clearAll()"),
                         [this, wasReading] { isReading = wasReading; });
    isReading = true;
    scope.step([&] {
        resetBeschreibungHeights();
        resetKoordList();
        TxtBeschreibungGesamt->setVisible(false);
    });
    scope.step([&] {
        for (QComboBox *c : findChildren<QComboBox *>())
            AutoCompleteComboBoxModule::emptyChoice(c);
        for (QLineEdit *t : findChildren<QLineEdit *>()) {
            // The edit fields of the combo boxes went with them.
            if (!qobject_cast<QComboBox *>(t->parentWidget()))
                t->clear();
        }
        for (QPlainTextEdit *t : findChildren<QPlainTextEdit *>())
            t->clear();
        for (QCheckBox *c : findChildren<QCheckBox *>())
            c->setChecked(false);
    });
    scope.step([&] {
        Navigation::lockWindowRedraw(TVAsg, true);
        TVAsg->clear();
        Navigation::clearListView(LVFndStKoord);
        Navigation::clearListView(LVQuellenFndSt);
    });
    scope.step([&] { Navigation::lockWindowRedraw(TVAsg, false); });
    scope.step([&] { txtFSTNr->setText(kFndStMask); });
    isReading = wasReading;
}

bool frmFndStelle::SchreibeDaten()
{
    if (!Module1::getUserRight(RightFindSpotRecord))
        return false;
    ErrPtnr::Scope scope(this, QStringLiteral("Public Function SchreibeDaten() As Boolean"));
    bool result = false;
    scope.step([&] {
        mHelper::checkTextLength(txtFSTNr, QStringLiteral("Die Fundstellenbezeichnung "), 255,
                                 false);
    });
    bool cancelled = false;
    scope.step([&] {
        const QString typed = txtFSTNr->text();
        const qint32 ownId = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
        const FieldValue stored = rs.field(QStringLiteral("FndStNr"));
        const QString before =
            stored.isNull() || stored.toString().isEmpty() ? typed : stored.toString();
        const FindSpotRegister::Designation answer =
            FindSpotRegister::checkDesignation(typed, typed.isEmpty(), ownId, typed != before);
        if (answer == FindSpotRegister::Designation::Cancelled)
            cancelled = true;
        if (answer != FindSpotRegister::Designation::Accepted)
            return;
        rs.setValue(QStringLiteral("FndStNr"), FieldValue(typed));
        result = true;
    });
    if (cancelled) {
        dropUnsavedRowEdit();
        showRecord();
        return false;
    }
    scope.step([&] {
        const struct
        {
            const char *column;
            QLineEdit *box;
        } texts[] = {{"FDORT", txtFstOrtsteil},      {"Beschreibung", txtBezeichnung},
                     {"Schluesselnummer", txtFstIdent}, {"Flur", txtFstFlur},
                     {"Flurstueck", txtFstFlurstueck}, {"Grundbesitzer", txtFstGrundbesitzer}};
        for (const auto &t : texts)
            rs.setValue(QString::fromLatin1(t.column), storedText(t.box->text()));
        for (int i = 0; i < 9; ++i)
            rs.setValue(QString::fromLatin1(kLineColumns[i]),
                        storedText(txtBeschreibung[i]->toPlainText()));
    });
    scope.step([&] {
        const struct
        {
            const char *column;
            FindSpotLists::List list;
        } ids[] = {{"SignatID", FindSpotLists::Object},
                   {"Reg_BezkNr", FindSpotLists::RegBez},
                   {"LdkkNr", FindSpotLists::Kreis},
                   {"GemeindeNr", FindSpotLists::Gemeinde},
                   {"GemarkNr", FindSpotLists::Gemarkung}};
        for (const auto &c : ids)
            rs.setValue(QString::fromLatin1(c.column), FieldValue(m_lists->chosenId(c.list)));
    });
    scope.step([&] {
        // Without a chosen sheet the sheet holding the centre point is taken;
        // a row not stored yet has no centre point and keeps its value.
        const FieldValue id = rs.field(QStringLiteral("FndStID"));
        const struct
        {
            const char *column;
            FindSpotLists::List list;
            qint32 (*fromCentre)(qint32);
        } sheets[] = {{"TK25ID", FindSpotLists::TK25, &Module1::getTK25ID},
                      {"DGK5ID", FindSpotLists::DGK5, &Module1::getDGK5ID}};
        for (const auto &sh : sheets) {
            const qint32 chosen = m_lists->chosenId(sh.list);
            if (chosen != 0)
                rs.setValue(QString::fromLatin1(sh.column), FieldValue(chosen));
            else if (!Navigation::isEmptyValue(id))
                rs.setValue(QString::fromLatin1(sh.column),
                            FieldValue(sh.fromCentre(Module1::nzLong(id))));
        }
    });
    scope.step([&] {
        for (int i = 0; i < 4; ++i)
            rs.setValue(QStringLiteral("ObjZu%1").arg(i + 1),
                        FieldValue(chkZustand[i]->isChecked() ? 1 : 0));
    });
    return result;
}

void frmFndStelle::txtFSTNr_KeyPress(QKeyEvent *event)
{
    if (!UpdateModus)
        return;
    const int code = AutoCompleteComboBoxModule::keyAsciiOf(event);
    if (code < 32)
        return;
    // The mask's groups are typed over one by one; the separators are
    // stepped over.
    const int pos = txtFSTNr->cursorPosition();
    if (pos == 2 || pos == 7)
        txtFSTNr->setCursorPosition(pos + 3);
    modTBOverWriteMode::overwriteKeyPress(txtFSTNr, qint16(code), true);
}
