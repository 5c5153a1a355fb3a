#pragma once

#include "SpatialRecordWindow.h"

#include <QRect>

class ListView;
class TransparentImage;

// The trench register: the trenches of one excavation, one per record, with
// number, created date, description and four corner coordinates. The
// excavation is the one current when the window loads; the window keeps it
// for its list, its write right and the excavation of new trenches, even
// when another window changes the current excavation later.
class frmSchnitt : public SpatialRecordWindow
{
    Q_OBJECT
public:
    explicit frmSchnitt(QWidget *parent = nullptr);

    void BfKompListFuellen();
    // True when the trench has at least one area or profile.
    bool chkFlaeche();

    // The area buttons: 0 the trench's areas, 1 its profiles, 2 a new area,
    // 3 a new profile, each in the area and profile window opened afresh.
    void btnflaeche_Click(int index);

    // The places (twips) the resize layout gives the frames and the
    // controls that grow with the window, for a window of W x H twips.
    struct Layout : SpatialLayout::Rects
    {
        QRect LVBfnKomplex;
    };
    static Layout layoutFor(int W, int H, int margin);

protected:
    void takeContext() override;
    qint32 parentID() const override { return m_asgID; }
    QString recordFilter() const override;
    void loadOwnControls() override;
    QString missingParentMessage() const override;
    QString duplicateMessage(const QString &number) const override;
    QString term() const override;
    QString newRecordHeading() const override;
    void showHeading() override;
    void showOwnLists() override;
    void clearOwnLists() override;
    bool hasSubRecords() override { return chkFlaeche(); }
    Recordset goToNumbers() override;
    void moveOwnControls(const SpatialLayout::Rects &r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The complex list: "Neu..." first, then the rows' complexes.
    void fillComplexList(const Recordset &rows);
    // The complex list while a new trench is added: a lone "Neu..." that
    // cannot be chosen, since there is no trench to link to yet.
    void fillComplexListForNewTrench();

    // The complex list: selection on press, tooltip, context menu, dialog.
    bool complexListEvent(QEvent *event);
    void complexContextMenu();
    void LVBfnKomplex_ItemDblClick();

    QLabel *Label13 = nullptr;
    ListView *LVBfnKomplex = nullptr;
    QPushButton *btnflaeche[4] = {};
    TransparentImage *TransparentImage1[2] = {};
};
