#pragma once

#include "SpatialRecordWindow.h"

#include <QIcon>

class TransparentImage;

// The areas (plana, kind 1) or the profiles (kind 2) of one trench, one
// record at a time, with number, created date, description, four corner
// coordinates and, for areas, the level. The trench and the kind are taken
// from the opener's context when the window loads and kept for its life;
// the excavation is the trench's own, which the window uses for its write
// right, its heading and the next-profile hint.
class frmFlaeche : public SpatialRecordWindow
{
    Q_OBJECT
public:
    explicit frmFlaeche(QWidget *parent = nullptr);

    // 0: the areas of the trench, 1: its profiles, 2: the trench window.
    void btnflaeche_Click(int index);

    qint32 schnittID() const { return m_schnittID; }
    qint32 art() const { return m_art; }
    // The help page of the window (areas 1015, profiles 10152).
    qint32 helpContextID() const { return m_art == 2 ? 10152 : 1015; }

    // The window's picture for areas (1) and for profiles (any other kind).
    static QIcon kindIcon(qint32 art);
    // The resize layout for a window of W x H twips with frame margin m.
    static SpatialLayout::Rects layoutFor(int W, int H, int m);

protected:
    void takeContext() override;
    qint32 parentID() const override { return m_schnittID; }
    qint32 kind() const override { return m_art; }
    QString recordFilter() const override;
    void loadOwnControls() override;
    QString missingParentMessage() const override;
    QString duplicateMessage(const QString &number) const override;
    QString term() const override;
    QString newRecordHeading() const override;
    void showHeading() override;
    void afterRead() override;
    Recordset goToNumbers() override;
    void showEvent(QShowEvent *event) override;

private:
    void showNextProfileHint();
    // The area word for kind 1, the profile word for any other kind.
    static QString kindWord(qint32 art);

    QLineEdit *txtNiveau = nullptr;
    QLabel *lblNiveau = nullptr;
    QPushButton *btnflaeche[3] = {};
    TransparentImage *TransparentImage1[3] = {};
    qint32 m_schnittID = 0;
    qint32 m_art = 1;
};
