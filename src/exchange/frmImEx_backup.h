#pragma once

// The backups that the import and export take of the database files, and
// the server export: static members of the exchange window.
#include "frmImEx.h"
