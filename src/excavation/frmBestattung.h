#pragma once

#include "core_ui/RecordForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class ZoomPictureView;

// The burial sheet: the anthropological record of a feature that is a
// burial, one burial row at a time, with its skeleton picture and teeth
// chart from the source archive, the chart's colour legend and a zoom for
// the picture last clicked. One window serves every feature; it reads the
// feature's rows each time it becomes the active window and writes nothing.
class frmBestattung : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmBestattung(QWidget *parent = nullptr);
    ~frmBestattung() override;

    // Shows the sheet of a feature (not modal), making the window first when
    // there is none; the rows are read when it becomes the active window.
    static void ShowBestattung(qint32 BestBfnID, qint32 BestAsgNr);

    // The age text of the two month columns ("" for a lower value of 0); the
    // burial report calls it without a window.
    static QString calcMonate(qint16 iMonateVon, qint16 iMonateBis);

    // Shows the current burial row; with no row the sheet is emptied.
    bool leseDaten() override;
    bool SchreibeDaten() override { return false; }

    // One zoom step of the selected picture.
    void zoomIn();
    void zoomOut();

    qint32 bfnID() const { return m_bfnID; }
    qint32 asgNr() const { return m_asgNr; }
    // 0 the skeleton picture, 1 the teeth chart.
    int selectedPicture() const { return m_selected; }

    QPlainTextEdit *txtSchaedelFT = nullptr;
    QPlainTextEdit *txtZahnKieferbefund = nullptr;
    QLineEdit *txtKHoehe = nullptr;      // the middle height
    QLineEdit *txtKHoeheRange = nullptr; // half the range, after "+/-"
    QLineEdit *txtGeschlecht = nullptr;
    QLineEdit *txtAlterFN = nullptr;
    QLineEdit *txtAlter = nullptr;
    QPlainTextEdit *txtErhaltung = nullptr;
    QPlainTextEdit *txtBemerkungen = nullptr;
    ZoomPictureView *LEADTool1[2] = {};
    QLabel *lblZahn[7] = {};
    QLabel *lblZahntxt[7] = {};
    QPushButton *btnZoom[2] = {};

protected:
    void Form_Activate() override;
    void moveButton_Click(const QString &name) override;

private:
    void buildLayout();
    void LEADTool1_Click(int index);
    // Caption, boxes and pictures as on a sheet without a burial row.
    void clearSheet();
    // The archive file of a burial's picture; "" when there is none.
    static QString picturePath(const QString &name, const QString &suffix);
    void showPictures(const QString &name);

    qint32 m_bfnID = 0;
    qint32 m_asgNr = 0;
    int m_selected = 0;
    bool m_placed = false;
};
