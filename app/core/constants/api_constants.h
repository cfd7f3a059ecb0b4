#pragma once

#include <optional>

#include <QString>

// The two roots under which the application reaches the backend host, and the
// turning of image paths sent by the backend into full addresses.
class ApiConstants {
 public:
  ApiConstants() = delete;

  // "https://" + the backend host, no trailing slash: the realtime connection and images.
  static QString serverUrl();
  // serverUrl() + "/api": the root of the REST interface.
  static QString baseUrl();

  // No address for an absent or blank path; "http://" and "https://" addresses
  // unchanged; anything else is joined to serverUrl() with one slash.
  static std::optional<QString> formatImageUrl(const std::optional<QString>& path);
};
