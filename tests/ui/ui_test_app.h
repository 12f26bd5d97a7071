#pragma once

// Creates the QApplication of the widget tests once (offscreen platform).
void ensureTestApplication();
