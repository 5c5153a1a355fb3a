#pragma once
// Qt and std only: shared by every widget target and the tests.
#include "pch_core.h"
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
