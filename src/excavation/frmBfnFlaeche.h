#pragma once

#include "SubdivisionDialog.h"

class QRadioButton;

// The areas ("Fläche") and sections ("Profil") of one quadrant of a feature
// ("Fläche/Profil"), the quadrant dialog's twin one level down. Its saves
// write "angelegt" and "geändert" audit rows, except a save answered with
// Yes in the unsaved-changes question.
class frmBfnFlaeche : public SubdivisionDialog
{
    Q_OBJECT
public:
    // The one instance of the program, made on first use.
    static frmBfnFlaeche &instance();

    void setQuadrantID(qint32 quadrantID, qint32 bfnID)
    {
        m_quadrantID = quadrantID;
        m_bfnID = bfnID;
    }
    qint32 quadrantID() const { return m_quadrantID; }
    bool showFlaeche(qint32 flaecheID, bool flag);
    bool AddFlaeche();

protected:
    explicit frmBfnFlaeche(QWidget *parent = nullptr);

    Recordset openRows() override;
    QString heading() override;
    QString newHeading() override;
    bool mayEdit() override;
    bool existsZuordnung() override;
    void readOwn() override;
    void writeOwn() override;
    bool beforeWrite() override;
    bool auditsSaves() const override { return true; }
    void memoChanged() override;

private:
    QString tail() const;

    QRadioButton *OptProfil[2] = {};
    qint32 m_quadrantID = 0;
    qint32 m_bfnID = 0;
};
