/*
 * Ties the data source's factory type to a container binding, so that calling the factory builds a
 * GridLayoutDataSource from the six caller arguments plus the container.
 */
#include "gamesframework/grids/GridLayoutInstaller.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamesframework/grids/GridLayoutDataSource.h"
#include "platform/di/Container.h"

namespace gamesframework {
namespace {

// Binds exactly the factory type a class names.
template <class FactoryType>
struct FactoryBinding;
// Unpacks the product and argument types from the Factory alias, so BindFactory gets the same list
// without it being written out twice.
template <class Product, class... Args>
struct FactoryBinding<platform::Factory<Product, Args...>> {
    static platform::FactoryBinder<Product, Args...> Bind(platform::Container& container) {
        return container.BindFactory<Product, Args...>();
    }
};

}  // namespace

void GridLayoutInstaller::InstallBindings(platform::Container& container) {
    using RectRef = platform::Ref<platform::RectTransform>;
    FactoryBinding<GridLayoutDataSource::Factory>::Bind(container).FromMethod(
        [](platform::Container& owner, std::string cellPrefab, std::vector<std::shared_ptr<IGridCellData>> gridCellData, RectRef cellAnchor,
           platform::Ref<platform::GridLayoutGroup> cellGrid, RectRef content, RectRef viewPort) {
            // The data source keeps `owner` as a reference, so the container has to outlive every
            // data source made here.
            return std::make_unique<GridLayoutDataSource>(std::move(cellPrefab), std::move(gridCellData), std::move(cellAnchor),
                                                          std::move(cellGrid), std::move(content), std::move(viewPort), owner);
        });
}

}  // namespace gamesframework
