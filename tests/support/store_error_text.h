// The message of the StoreError a call throws, for tests that check what a store refuses and why.
#pragma once

#include "platform/store/store_error.h"

#include <gtest/gtest.h>

#include <string>

template <class F> std::string StoreErrorOf(F&& call) {
    try {
        call();
    } catch (const StoreError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no StoreError";
    return {};
}
