#pragma once

#include <optional>

#include <QString>
#include <QStringView>

// Identifiers (patients, doctors, appointments...) go into request paths only
// through here, so an identifier holding "/", "?", "#", "%" or blanks cannot
// point a request somewhere else.

// The identifier percent-encoded as ONE path segment: the unreserved characters
// A-Z a-z 0-9 - . _ ~ stay, every other character goes out as its UTF-8 bytes
// in %XX form. No value for an empty identifier, nor for "." and "..": the HTTP
// stack treats those as dot-segments (even when written %2E) and would send the
// request to the parent path, so they cannot be sent as an identifier at all.
std::optional<QString> pathSegment(const QString& id);

// prefix + "/" + pathSegment(id) + suffix, e.g. pathWithId(u"/patients", id)
// gives "/patients/<id>" and pathWithId(u"/appointments", id, u"/complete")
// "/appointments/<id>/complete". No value when the identifier gives none; the
// caller then sends nothing and treats the operation as failed.
std::optional<QString> pathWithId(QStringView prefix, const QString& id, QStringView suffix = {});
