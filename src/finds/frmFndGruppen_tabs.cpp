// The finds window's two tab strips: the mode switch and the material
// switch, and selecting a tab from code (which runs the tab's handler).
#include "frmFndGruppen.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core_ui/DataCombo.h"
#include "core_ui/Navigation_protocol.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

const char *const kAltRest = "Altdaten Rest.";

} // namespace

QString frmFndGruppen::modeTabKey() const
{
    const int i = TabStripZettel->currentIndex();
    return i < 0 ? QString() : TabStripZettel->tabData(i).toString();
}

void frmFndGruppen::selectModeTab(const QString &key)
{
    for (int i = 0; i < TabStripZettel->count(); ++i)
        if (TabStripZettel->tabData(i).toString() == key) {
            selectModeTabAt(i + 1);
            return;
        }
}

void frmFndGruppen::selectModeTabAt(int position)
{
    if (position < 1 || position > TabStripZettel->count())
        return;
    {
        const QSignalBlocker block(TabStripZettel);
        TabStripZettel->setCurrentIndex(position - 1);
    }
    TabStripZettel_Click();
}

void frmFndGruppen::selectMaterialTab(int position)
{
    if (position < 1 || position > TabStrip1->count())
        return;
    {
        const QSignalBlocker block(TabStrip1);
        TabStrip1->setCurrentIndex(position - 1);
    }
    TabStrip1_Click();
}

void frmFndGruppen::TabStripZettel_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TabStripZettel_Click()"));
    btnGehZu->setText(QStringLiteral("gehe zu"));
    if (!checkChanged())
        return;
    btnGehZu->setEnabled(true);
    FrameRestDaten->setVisible(false);
    Frame3->setEnabled(true);
    if (TabStrip1->currentIndex() == 6) {
        const QSignalBlocker block(TabStrip1);
        TabStrip1->setCurrentIndex(0);
    }
    for (QPushButton *b : {btnAnfang, btnZurueck, btnVor, btnEnde})
        b->setEnabled(true);
    const QString key = modeTabKey();
    const bool rest = key == QLatin1String("Restaurierung");
    auto singleFindCaptions = [&] {
        const struct
        {
            QWidget *control;
            const char *evaluation, *restoration;
        } captions[] = {{Frame[5], "Datierung", "Ein- und Ausgang"},
                        {Frame[0], "Eigenschaften", "Bearbeitungsschritte"},
                        {Label4, "Datum", "Berichtsdatum"},
                        {Label10[0], "bis", "Ausgang"},
                        {Label10[1], "von", "Eingang"},
                        {Label7, "Beschreibung", "Objektbeschreibung"},
                        {Label12, "Literatur", "Herstellungstechnik"},
                        {Label2, "Herstellungsort", "Zustand"}};
        for (const auto &c : captions) {
            const QString text = QString::fromUtf8(rest ? c.restoration : c.evaluation);
            if (auto *l = qobject_cast<QLabel *>(c.control)) {
                l->setText(text);
                Twips::fitCaption(l);
            } else
                c.control->setProperty("title", text);
        }
        CBDatierung->setVisible(!rest);
        CBDatierung2->setVisible(!rest);
        // In the evaluation the detail list fills its whole column, where the
        // restoration keeps its working-step chooser and remark.
        DCBearbeitung->setVisible(rest);
        txtRestBemerk->setVisible(rest);
    };
    scope.step([&] {
        if (key == QLatin1String("Fundaufnahme")) {
            btnAdd->setEnabled(true);
            btnDelete->setEnabled(true);
            TabStrip1->setVisible(false);
            FrameF->setVisible(false);
            FrameFundAuswertung->setVisible(true);
            lockFields(false);
            m_fndModus = QStringLiteral("Zettel");
            if (ID_Rs.isOpen())
                Navigation::showCountRs(ID_Rs, 0);
            FrameArchiv->setVisible(false);
            btnDruck->setVisible(true);
            btnDruck->setEnabled(true);
            moveControls();
            leseDaten();
            fillFndSearch(false);
            setHelpContextID(2301);
        } else if (key == QLatin1String("Fundauswertung")) {
            m_fndModus = QStringLiteral("Auswertung");
            setHelpContextID(23012);
            singleFindCaptions();
            txtEingang->setReadOnly(false);
            const int remembered = TabStrip1->currentIndex();
            {
                const QSignalBlocker block(TabStrip1);
                if (TabStrip1->count() > 6)
                    TabStrip1->removeTab(6);
            }
            btnAdd->setEnabled(true);
            btnDelete->setEnabled(true);
            selectMaterialTab(remembered < 0 || remembered > 5 ? 1 : remembered + 1);
            TabStrip1->setVisible(true);
            FrameF->setVisible(true);
            FrameFundAuswertung->setVisible(false);
            lockFields(true);
            FrameArchiv->setVisible(false);
            btnDruck->setVisible(false);
            moveControls();
            gotoFirstRecord();
        } else if (key == QLatin1String("Fundarchiv")) {
            btnAdd->setEnabled(true);
            btnDelete->setEnabled(true);
            TabStrip1->setVisible(false);
            FrameF->setVisible(false);
            FrameFundAuswertung->setVisible(false);
            FrameArchiv->setVisible(true);
            lockFields(true);
            m_fndModus = QStringLiteral("Archiv");
            if (ID_Rs.isOpen())
                Navigation::showCountRs(ID_Rs, 0);
            moveControls();
            leseDaten();
            btnDruck->setVisible(false);
        } else if (rest) {
            m_fndModus = QStringLiteral("Restaurierung");
            singleFindCaptions();
            btnDruck->setVisible(true);
            TabStrip1_Click();
            TabStrip1->setVisible(true);
            FrameF->setVisible(true);
            FrameFundAuswertung->setVisible(false);
            lockFields(true);
            FrameArchiv->setVisible(false);
            if (TabStrip1->count() == 6) {
                const QSignalBlocker block(TabStrip1);
                TabStrip1->addTab(QString::fromUtf8(kAltRest));
            }
            moveControls();
            gotoFirstRecord();
        }
    });
    update();
}

void frmFndGruppen::TabStrip1_Click()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub TabStrip1_Click()"));
    btnGehZu->setText(QStringLiteral("gehe zu"));
    if (m_fndModus != QLatin1String("Restaurierung")) {
        FrameRestDaten->setVisible(false);
        Frame3->setEnabled(true);
    }
    const int position = TabStrip1->currentIndex() + 1;
    scope.step([&] {
        if (position > 6) {
            FrameRestDaten->setVisible(true);
            Frame3->setEnabled(false);
            leseDatenAltRest();
            return;
        }
        if (position < 1)
            return;
        const qint16 shown = (oRsFnd.isOpen() && onRow(oRsFnd)) ? materialKlasse : 0;
        fillMainDC(position - 1);
        if (materialKlasse != shown || !oRsFnd.isOpen())
            holeAlleFunde(onRow(rs) ? rs.field(QStringLiteral("FndGrpID")) : FieldValue());
        if (!oRsFnd.isOpen() || (oRsFnd.isEOF() && oRsFnd.isBOF())) {
            // No single find of this class: the controls stay empty and
            // nothing is being added.
            const bool wasReading = isReading;
            isReading = true;
            for (QLineEdit *e : {txtFndEinzelNr, txtFndEinzelMenge, txtEingang, txtFndVerbleib,
                                 txtDatVon, txtDatBis})
                e->clear();
            for (QPlainTextEdit *e :
                 {txtMemo, txtLiteratur, txtHerstellung, txtWeitereMassnahmen, txtRestBemerk})
                e->clear();
            isReading = wasReading;
            btnGehZu->setEnabled(true);
        } else {
            const QVariant mark = onRow(oRsFnd) ? oRsFnd.bookmark() : QVariant();
            const FieldValue id = onRow(oRsFnd) ? oRsFnd.field(0) : FieldValue();
            oRsFnd.setSort(QStringLiteral("Sort1, Sort2, Sort3, FndNr"));
            oRsFnd.moveFirst();
            if (!id.isEmpty() &&
                !oRsFnd.find(QStringLiteral("FndID = ") + QString::number(Module1::nzLong(id))) &&
                mark.isValid())
                oRsFnd.setBookmark(mark);
            else if (id.isEmpty())
                oRsFnd.moveFirst();
        }
        fillFndSearch(false);
        matTabIndex[1] = matTabIndex[0];
        matTabIndex[0] = qint16(position);
        fillCBEigensHaupt();
        CBNutzung->setCurrentIndex(-1);
        fillDCFormHaupt();
        fillCBMasse();
        FrameRestDaten->setVisible(false);
        Frame3->setEnabled(true);
        leseDaten();
    });
    eFundChanged = false;
    contentChanged = false;
    if (m_fndModus == QLatin1String("Restaurierung"))
        fillDCBearbeitung();
    update();
}
