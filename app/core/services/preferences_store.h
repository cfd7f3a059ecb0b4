#pragma once

#include <memory>

#include <QSettings>

// The key-value preferences store (token fallback, "user_data", "theme_mode").
// A JSON file of our own format, so an integer stays an integer and a text a
// text when read back (INI would turn every value into text).
std::unique_ptr<QSettings> openPreferences();
