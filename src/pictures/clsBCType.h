#pragma once

#include <QtGlobal>

// One brightness or contrast step of the picture viewer, kept so that the
// step can be applied again after the picture was reloaded from its file.
class clsBCType
{
public:
    // 0 brightness, 1 contrast.
    qint16 BCType() const { return m_BCType; }
    void setBCType(qint16 iBCType) { m_BCType = iBCType; }
    // The amount handed to the picture (+20 or -20 from the buttons).
    qint32 Val() const { return m_Val; }
    void setVal(qint32 lVal) { m_Val = lVal; }

private:
    qint16 m_BCType = 0;
    qint32 m_Val = 0;
};
