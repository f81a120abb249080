// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

namespace forms {

namespace main {
class Form1;
}
namespace scheme {
class Form2;
}

// The program-wide window instances: one per window class. A reference to an
// instance that does not exist yet creates it.
class Instances {
public:
    virtual ~Instances() = default;
    virtual main::Form1 &form1() = 0;
    virtual scheme::Form2 &form2() = 0;
};

} // namespace forms
