#pragma once
// Taking back a cash post registered by mistake: the line selected in List2
// after the month report or the list of all cash posts.

#include <cstddef>
#include <string>

#include "ui/main_window.h"

namespace cash {

// Asks "Ta bort kassaposten …?" for the selected line's post and, on Ja,
// rewrites the cash file without it, then lists again as the last view did.
// The pair removed is the one the line was listed from, checked against the
// file as it is now, so a post that only reads like it is never taken.
void remove_selected_cash_post(ui::MainWindow& form);

// Lists the cash posts again the way List2 last showed them, if it did.
void list_cash_posts_again(ui::MainWindow& form);

// The question asked before a post goes (Windows-1252). Of a description or
// an amount longer than question_part characters it shows the first ones.
inline constexpr std::size_t question_part = 200;
std::string removal_question(const ui::ListedCashPost& post);

}  // namespace cash
