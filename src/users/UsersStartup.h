#pragma once

// What the start-up needs of the users' windows: the sign-in and the splash
// window.
namespace Users {

// Shows the sign-in window modally (loading it opens the database
// connection); true when a user signed in.
bool runLogin();
// Shows the splash window without waiting and paints it.
void showSplash();
// Closes and destroys the splash window (nothing when none is shown).
void closeSplash();

} // namespace Users
