#pragma once

#include <QString>

// What a look-up found, and the error text of its statement when it failed
// (empty when it ran to its end). A statement that fails while its rows are
// read keeps the rows read before.
template<typename T> struct Fetched
{
    T value {};
    QString error;
    bool failed() const { return !error.isEmpty(); }
};
