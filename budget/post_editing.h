#pragma once
// Replacing, deleting and adding budget posts.

#include "ui/main_window.h"

namespace budget {

void command3_click(ui::MainWindow& form);  // replace the selected post
void command4_click(ui::MainWindow& form);  // delete the selected post
void command5_click(ui::MainWindow& form);  // add a new post

}  // namespace budget
