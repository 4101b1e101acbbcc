#pragma once

namespace tidora {

// Lets `BindInterfacesTo<Impl>()` with no explicit list find Impl's interfaces:
//   class Foo : public IFoo, public IBar { public: using Interfaces = InterfaceList<IFoo, IBar>; };
template <class... Interfaces>
struct InterfaceList {};

}  // namespace tidora
