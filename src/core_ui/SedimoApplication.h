#pragma once

#include <QApplication>

// The program's application object. Its event delivery is the one guard
// that keeps an exception from leaving an event handler: whatever escapes a
// handler (a slot of a button, a timer, a queued call) goes to the error
// reporter, and the program goes on with the next event. The answer "end"
// ends the program as everywhere else; "repeat" cannot deliver the event a
// second time (its handler may have changed or freed what it worked on), so
// it goes on like "leave". It also makes the map symbol font "Signat" known
// (SymbolFont), in the program and in every test.
class SedimoApplication : public QApplication
{
    Q_OBJECT
public:
    SedimoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
