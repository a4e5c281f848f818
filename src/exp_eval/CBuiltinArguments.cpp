// CBuiltinArguments.cpp - how a built-in function takes its arguments and reports a wrong count.
#include "exp_eval/CBuiltinArguments.h"

#include "standard/CThrowSite.h"

namespace tav {

CBuiltinArguments::CBuiltinArguments(CMultiVariant& list, const char* name, const char* origin)
    : m_list(list), m_name(name), m_origin(origin) {}

// Because the list holds arguments last-first, popping the back yields them in source order: f(a,
// b) is stored as [b, a], so the first take gives a.
CVariant CBuiltinArguments::take() {
    if (m_list.empty())
        fail(CMessage("Not enough arguments."));
    CVariant value = m_list.back();
    m_list.pop_back();
    return value;
}

std::string CBuiltinArguments::takeText() {
    return take().string();
}

long long CBuiltinArguments::takeInteger() {
    return take().integer();
}

CTimeT CBuiltinArguments::takeTime() {
    return take().time();
}

// Called after the last take, so that surplus arguments fail instead of being ignored.
void CBuiltinArguments::finish() const {
    if (!m_list.empty())
        fail(CMessage("Too many arguments."));
}

CMessage CBuiltinArguments::message() const {
    return CMessage(std::string("Failed to execute function $") + m_name + "().");
}

// The site is built here so that it names the built-in's origin given at construction rather than
// this helper.
void CBuiltinArguments::fail(const CMessage& reason, int32_t errorCode) const {
    raise(CThrowSite{"static", __FILE__, __LINE__, TAV_MODULE_NAME, m_origin, nullptr}, message(), reason,
          errorCode);
}

} // namespace tav
