// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QString>
#include <string>

// A small JSON writer with the number forms the replay contract needs: a 32-bit
// float as the shortest text that reads back to the same float, a 64-bit float
// likewise for 64 bits.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    JsonWriter &key(const char *name);
    void value(bool b);
    void value(float f);
    void value(double d);
    void value(long long i);
    void value(const QString &s);
    void null();
    const std::string &text() const { return m_out; }

private:
    void separate();
    std::string m_out;
    bool m_first = true;
};
