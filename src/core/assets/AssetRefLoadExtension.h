#pragma once

#include <functional>
#include <memory>

#include "core/assets/ComponentReference.h"

namespace tidora {

// Hands a key's own load to a callback once it has ended: at once when it has ended already,
// otherwise when it does (starting it first when the key holds none).
class AssetRefLoadExtension {
public:
    using Callback = std::function<void(const AssetLoad&)>;

    static void TryLoadOrCallback(ComponentReferenceBase& key, AssetSystem& assets, Callback callback) {
        std::shared_ptr<AssetLoad> load = key.OperationHandle();
        if (load && !load->IsReleased() && load->IsDone()) {
            if (callback) {
                callback(*load);
            }
            return;
        }
        if (!load || load->IsReleased()) {
            load = key.LoadAssetAsync(assets);
            if (load->IsDone()) {
                // Loaded before through another copy of the key: its completion has been raised.
                if (callback) {
                    callback(*load);
                }
                return;
            }
        }
        // The subscription holds itself until the load ends, then lets go.
        auto subscription = std::make_shared<Disposable>();
        *subscription = load->EventCompleted.Subscribe(
            [subscription, callback = std::move(callback)](const AssetLoad& done) mutable {
                const auto keepAlive = subscription;
                Callback call = std::move(callback);
                keepAlive->Dispose();
                if (call) {
                    call(done);
                }
            });
    }
};

}  // namespace tidora
