// The error of every store operation; its message names the store file and, for key operations, the key.
#pragma once

#include <stdexcept>

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
