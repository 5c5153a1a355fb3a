#pragma once

#include "SubdivisionDialog.h"

// The quadrants of one feature ("Quadranten"). The feature window sets the
// feature and then shows a quadrant or starts a new one; the dialog returns
// when it is closed. Deletes write an audit row, adds and saves do not.
class frmQuadrant : public SubdivisionDialog
{
    Q_OBJECT
public:
    // The one instance of the program, made on first use.
    static frmQuadrant &instance();

    void setBfnID(qint32 bfnID) { m_bfnID = bfnID; }
    qint32 bfnID() const { return m_bfnID; }
    // Loads on the feature, goes to the quadrant, shows the dialog; returns
    // True when it was closed.
    bool showQuadrant(qint32 quadrantID, bool flag);
    // Loads on the feature with a new quadrant started; True when closed.
    bool AddQuadrant();

    bool SchreibeDaten() override;

protected:
    explicit frmQuadrant(QWidget *parent = nullptr);

    Recordset openRows() override;
    QString heading() override;
    QString newHeading() override;
    bool mayEdit() override;
    bool existsZuordnung() override;
    void writeOwn() override;
    bool auditsSaves() const override { return false; }

private:
    qint32 m_bfnID = 0;
};
