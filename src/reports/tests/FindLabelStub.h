#pragma once

// A finds window for the label runs: a list of find-group ids, the ticket
// texts made from the id, and a log of its steps and go-tos.
#include "reports/FindsWindowPrintSource.h"

#include <QList>
#include <QStringList>

class FindLabelStub : public FindsWindowPrintSource
{
public:
    explicit FindLabelStub(int groups, int startAt = 1)
    {
        for (int i = 1; i <= groups; ++i)
            ids.append(100 + i);
        pos = startAt - 1;
    }

    QList<qint32> ids;
    int pos = 0;
    QString mode = QStringLiteral("Zettel");
    // The step of this number stays where it is (a save that failed).
    int failingStep = -1;
    int steps = 0;
    QStringList gotos;
    // A step of this number throws.
    int throwingStep = -1;

    TicketTexts ticketTexts() const override
    {
        TicketTexts t;
        t.fndNr = QString::number(ids.value(pos));
        t.datum = QStringLiteral("01.02.2025");
        return t;
    }
    qint32 printFndGrpID() const override { return ids.value(pos); }
    qint32 printFndAsgNr() const override { return 40; }
    int printListCount() const override { return int(ids.size()); }
    int printListPosition() const override { return pos + 1; }
    QString FndModus() const override { return mode; }
    void nextRecord() override;
    void GotoFund(qint32 lId, bool einzelFund, bool Rest) override
    {
        gotos.append(QStringLiteral("%1 %2 %3").arg(lId).arg(einzelFund).arg(Rest));
        pos = int(ids.indexOf(lId));
    }
    QWidget *printWindow() override { return nullptr; }

    // The restoration tab: one single find with these texts.
    RestorationTexts rest;
    qint32 fndID = 0;
    FindDating dating;
    int legacyReloads = 0;
    RestorationTexts restorationTexts() const override { return rest; }
    qint32 printFndID() const override { return fndID; }
    FindDating printFndDating() const override { return dating; }
    void leseDatenAltRest() override { ++legacyReloads; }
};
