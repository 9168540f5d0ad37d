/*
 * Switches between the test's stack and a second one with `swapcontext`, so that the body advances
 * only between a `resume` and its next `yield` or its end, and tells the address sanitizer of each
 * switch.
 */
#include "support/fiber.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#else
static void __sanitizer_start_switch_fiber(void**, const void*, size_t) {}
static void __sanitizer_finish_switch_fiber(void*, const void**, size_t*) {}
#endif

namespace talmira {

namespace {

// `makecontext` hands its function only ints, so `start` finds its fiber here, at the first
// `resume`.
Fiber* resuming = nullptr;

} // namespace

Fiber::Fiber(std::function<void()> body) : m_body(std::move(body))
{
    getcontext(&m_inside);
    m_inside.uc_stack = {.ss_sp = m_stack.get(), .ss_flags = 0, .ss_size = stackSize};
    // When `start` returns, control goes on where the last `resume` left off.
    m_inside.uc_link = &m_outside;
    makecontext(&m_inside, start, 0);
}

void Fiber::start()
{
    Fiber& fiber = *resuming;
    __sanitizer_finish_switch_fiber(nullptr, &fiber.m_outsideStack, &fiber.m_outsideSize);
    fiber.m_body();
    fiber.m_ended = true;
    __sanitizer_start_switch_fiber(nullptr, fiber.m_outsideStack, fiber.m_outsideSize);
}

void Fiber::resume()
{
    resuming = this;
    void* saved = nullptr;
    __sanitizer_start_switch_fiber(&saved, m_stack.get(), stackSize);
    swapcontext(&m_outside, &m_inside);
    __sanitizer_finish_switch_fiber(saved, nullptr, nullptr);
}

void Fiber::yield()
{
    void* saved = nullptr;
    __sanitizer_start_switch_fiber(&saved, m_outsideStack, m_outsideSize);
    swapcontext(&m_inside, &m_outside);
    __sanitizer_finish_switch_fiber(saved, &m_outsideStack, &m_outsideSize);
}

} // namespace talmira
