#pragma once

// What the start-up needs of the users' windows: the sign-in and the splash
// window.
namespace Users {

// Installs what the rights and password checks of core need of this folder:
// the password check and hash, and the rights display of the main window.
// Runs again harmlessly.
void installServices();
// Shows the sign-in window modally (loading it opens the database
// connection); true when a user signed in. Installs the services first.
bool runLogin();
// Shows the splash window without waiting and paints it.
void showSplash();
// Closes and destroys the splash window (nothing when none is shown).
void closeSplash();

} // namespace Users
