#pragma once

// The tables of optional features that older file databases lack: the
// storage archive of finds, the restoration data, per-user rights in a table
// of their own and the assignment of feature complexes to trenches. Each
// procedure creates what its feature needs (file database only), gives the
// rows that exist what they need, re-opens the connection and sets the
// presence flag and the feature switch. Each hands its errors to the error
// dialog under its own name.
namespace Module1 {

// Extended variant with user 1 signed in: makes the restoration and the
// archive tables available where they are missing and switches both
// features on (also on a server, where nothing is created).
void makeModulesAvailable();
// tbArchiv with one row per find group and single find; then hasArchiv and
// the archive feature are on. Nothing at all on a server.
void MakeArchivAvailable();
// The restoration columns of single finds and find groups, the restoration
// tables and their lookup rows, and the installed restoration master data;
// then hasRest and the restoration feature are on. Nothing on a server.
void MakeRestAvailable();
// At the first start of a program version on a file database without
// tbUserRights: creates it and turns each user's old rights word into one
// row per right.
void MakeNewUserRight();
// tbSchnittKomplexZO (file database only).
void createSchnittKomplexZO();

} // namespace Module1
