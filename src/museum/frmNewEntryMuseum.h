#pragma once

class frmMuseum;

// The window for a new museum object. It is not part of this edition: it
// says so and stores nothing.
class frmNewEntryMuseum
{
public:
    static void showFor(frmMuseum &museum);
};
