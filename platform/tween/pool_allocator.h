// Allocator that keeps the blocks it frees on a free list per type and hands them out again, so tweens and
// sequences made and killed every few frames stop reaching the heap once the game is warm. The blocks stay
// with the list for the life of the program. Main thread only, like the tween manager.
#pragma once

#include <cstddef>
#include <memory>

template <class T> class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count == 1 && _free != nullptr) {
            FreeBlock* block = _free;
            _free = block->Next;
            return reinterpret_cast<T*>(block);
        }
        return std::allocator<T>().allocate(count);
    }

    void deallocate(T* memory, std::size_t count) {
        if (count != 1) {
            std::allocator<T>().deallocate(memory, count);
            return;
        }
        FreeBlock* block = ::new (static_cast<void*>(memory)) FreeBlock{_free};
        _free = block;
    }

    template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }

private:
    struct FreeBlock {
        FreeBlock* Next;
    };
    static_assert(sizeof(T) >= sizeof(FreeBlock) && alignof(T) >= alignof(FreeBlock),
                  "PoolAllocator: a block must hold the free-list link");

    inline static FreeBlock* _free = nullptr;
};
