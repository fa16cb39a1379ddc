#pragma once

namespace vcl {

/// Shows the SQL-wait cursor over the whole application while it lives and restores the
/// previous cursor when it goes out of scope, also when an exception passes. Nests. Does
/// nothing in a process without a GUI application (database routines run in tests without one).
class SqlWaitCursor {
public:
    SqlWaitCursor();
    ~SqlWaitCursor();
    SqlWaitCursor(const SqlWaitCursor&) = delete;
    SqlWaitCursor& operator=(const SqlWaitCursor&) = delete;

private:
    bool set_;
};

}  // namespace vcl
