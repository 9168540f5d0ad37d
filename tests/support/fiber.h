#pragma once

#include <ucontext.h>

#include <functional>
#include <memory>

namespace talmira {

/// A second stack on the same thread. The program under test runs on it, so that a test can go on from top to
/// bottom while a modal screen waits in its event loop.
class Fiber {
public:
    explicit Fiber(std::function<void()> body);

    /// From outside: runs the body until it yields or ends.
    void resume();
    /// From inside: returns to the caller of `resume`.
    void yield();
    bool hasEnded() const { return m_ended; }

private:
    static constexpr size_t stackSize = 16 << 20;
    static void start();

    std::function<void()> m_body;
    std::unique_ptr<char[]> m_stack{new char[stackSize]};
    ucontext_t m_inside;
    ucontext_t m_outside;
    const void* m_outsideStack = nullptr;
    size_t m_outsideSize = 0;
    bool m_ended = false;
};

} // namespace talmira
