#pragma once
// Opening and closing a run of the program.

#include "ui/main_window.h"

namespace ui {

// Runs once before the window is shown: makes sure both data files exist
// (creating a missing budget file from five answers ends the program), then
// sets the report year and month to today.
void form_load(MainWindow& form);

// "Avsluta": asks its question and ends the program, whatever the answer.
void command9_click(MainWindow& form);

// The year and month of a mm-dd-yyyy date text, within the ranges of the
// report scroll bars (a year outside 1999..2060 takes the nearest end).
int report_year_of(const std::string& date, char decimal_separator);
int report_month_of(const std::string& date, char decimal_separator);

}  // namespace ui
