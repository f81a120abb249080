// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "json.h"
#include "shortest.h"

#include <cmath>

// m_first is true right after an opening bracket or a key, so the next item gets no comma; every
// other item is preceded by one. For example, beginObject, key("a"), value(1), key("b") gives
// {"a":1,"b":
void JsonWriter::separate()
{
    if (!m_first)
        m_out += ',';
    m_first = false;
}

void JsonWriter::beginObject()
{
    separate();
    m_out += '{';
    m_first = true;
}

// Closing leaves m_first false, so a sibling written after the closed object or array gets a
// comma.
void JsonWriter::endObject()
{
    m_out += '}';
    m_first = false;
}

void JsonWriter::beginArray()
{
    separate();
    m_out += '[';
    m_first = true;
}

void JsonWriter::endArray()
{
    m_out += ']';
    m_first = false;
}

JsonWriter &JsonWriter::key(const char *name)
{
    separate();
    m_out += '"';
    m_out += name;
    m_out += "\":";
    m_first = true; // the value follows without a comma
    return *this;
}

void JsonWriter::value(bool b)
{
    separate();
    m_out += b ? "true" : "false";
}

namespace {
template <class T> void appendShortest(std::string &out, T v)
{
    if (!std::isfinite(v)) {
        out += "null"; // JSON has no infinities; none can reach a dump
        return;
    }
    shortest::append(out, v);
}
} // namespace

void JsonWriter::value(float f)
{
    separate();
    appendShortest(m_out, f);
}

void JsonWriter::value(double d)
{
    separate();
    appendShortest(m_out, d);
}

void JsonWriter::value(long long i)
{
    separate();
    m_out += std::to_string(i);
}

void JsonWriter::value(const QString &s)
{
    separate();
    m_out += '"';
    for (const char c : s.toStdString()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            m_out += escaped;
        } else {
            m_out += c;
        }
    }
    m_out += '"';
}

void JsonWriter::null()
{
    separate();
    m_out += "null";
}
