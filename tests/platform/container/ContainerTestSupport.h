#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/container/DependencyContainer.h"
#include "platform/log/Log.h"

namespace tidora::test {

// A fresh container with the log captured and the console silenced.
class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() { Log::SetConsoleEnabled(false); }
    ~ContainerTest() override { Log::SetConsoleEnabled(true); }

    size_t Errors() const { return log.Count(LogSeverity::Error); }
    size_t Warnings() const { return log.Count(LogSeverity::Warning); }

    CaptureLogSink log;
    DependencyContainer container;
};

// Records what happened, in order.
using Journal = std::vector<std::string>;

// An installer that runs a lambda and has an order.
class LambdaInstaller : public IInstaller {
public:
    LambdaInstaller(std::function<void(DependencyContainer&)> install, int order = 0)
        : m_install(std::move(install)), m_order(order) {}
    void InstallBindings(DependencyContainer& container) override { m_install(container); }
    int Order() const override { return m_order; }

private:
    std::function<void(DependencyContainer&)> m_install;
    int m_order;
};

// An installer that writes its name to a journal.
inline std::shared_ptr<IInstaller> Named(Journal& journal, std::string name, int order = 0) {
    return std::make_shared<LambdaInstaller>(
        [&journal, name](DependencyContainer&) { journal.push_back(name); }, order);
}

}  // namespace tidora::test
