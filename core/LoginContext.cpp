/*
 * Holds the single login state object and resets it by assigning a default one, so references from
 * current() stay valid.
 */
#include "core/LoginContext.h"

namespace pos {

LoginContext& LoginContext::current() {
    static LoginContext context;
    return context;
}

void LoginContext::reset() {
    current() = LoginContext{};
}

} // namespace pos
