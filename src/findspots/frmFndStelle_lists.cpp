// The window's side of the seven place lists: the lists module fills them.
#include "frmFndStelle.h"

#include "findspots/FindSpotLists.h"

// Passes list filling on to m_lists and the look-ups by id to FindSpotLookups, so this side keeps
// no list data of its own.
void frmFndStelle::fillTK25()
{
    m_lists->fillTK25();
}

void frmFndStelle::fillDGK5()
{
    m_lists->fillDGK5();
}

void frmFndStelle::fillFSTObj()
{
    m_lists->fillFSTObj();
}

// Fills the four unit lists one after the other, from RegBez down to Gemarkung.
void frmFndStelle::fillUnitLists()
{
    m_lists->fillRegBez();
    m_lists->fillKreis();
    m_lists->fillGemeinde();
    m_lists->fillGemarkung();
}

qint16 frmFndStelle::getSignatChar(qint32 sigID)
{
    return FindSpotLookups::getSignatChar(sigID);
}

QString frmFndStelle::getTK25Name(qint32 id)
{
    return FindSpotLookups::getTK25Name(id);
}

QString frmFndStelle::getDGK5Name(qint32 id)
{
    return FindSpotLookups::getDGK5Name(id);
}
