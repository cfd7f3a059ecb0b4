#pragma once

#include <QString>

// Tests only: points serverUrl() (and so baseUrl()) at a local server such as
// the fake backend. An empty text brings back the build setting. Users have
// the single build setting and no way to reach this.
void setServerUrlForTesting(const QString& url);
