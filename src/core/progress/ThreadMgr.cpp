#include "core/progress/ThreadMgr.h"

#include "core/progress/ThreadMgrImpl.h"

namespace uvo {

std::shared_ptr<ThreadMgr> ThreadMgr::New() { return std::make_shared<ThreadMgrImpl>(); }

ThreadMgr::~ThreadMgr() = default;

}  // namespace uvo
