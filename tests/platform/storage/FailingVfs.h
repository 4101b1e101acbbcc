#pragma once

namespace tidora::test {

// A SQLite file layer over the platform's own whose writes can be made to fail the way a full disk
// fails them. Pass `NAME` as the store's file layer.
class FailingVfs {
public:
    static constexpr const char* NAME = "tidora-failing-writes";

    FailingVfs();  // registers the layer on first use
    ~FailingVfs() { SetWritesFail(false); }
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    void SetWritesFail(bool fail);
};

}  // namespace tidora::test
