// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
// A variable of the forms model: it starts unset and, once assigned, holds a
// whole number, a 32-bit float or a 64-bit float. Unset is a state of its own
// (reported as null) but counts as 0 in arithmetic and drawing.

namespace rt {

class Number {
public:
    enum class Kind { Unset, Whole, Single, Double };

    Number() = default;
    static Number whole(double v) { return Number(Kind::Whole, v); }
    static Number single(float v) { return Number(Kind::Single, v); }
    static Number dbl(double v) { return Number(Kind::Double, v); }

    Kind kind() const { return m_kind; }
    bool isSet() const { return m_kind != Kind::Unset; }
    // The value as it enters 64-bit arithmetic: unset counts as 0.
    double value() const { return m_value; }

private:
    Number(Kind k, double v) : m_kind(k), m_value(v) {}
    Kind m_kind = Kind::Unset;
    double m_value = 0.0;
};

// A value handed to a drawing or layout operation is rounded to a 32-bit float.
inline float toSingle(double v) { return static_cast<float>(v); }

} // namespace rt
