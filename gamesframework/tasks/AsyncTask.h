#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "gamesframework/tasks/BaseAsyncTask.h"

namespace gamesframework {

// The three task forms: AsyncTask<> (no result), AsyncTask<T> (a result) and
// AsyncTask<InputType, ReturnType> (a result from a kept input).
template <class... Types>
class AsyncTask;

template <>
class AsyncTask<> : public BaseAsyncTask {
public:
    AsyncTask(std::function<void()> method, std::function<void()> onFinished)
        : _method(std::move(method)), _onFinished(std::move(onFinished)) {}

    void Run() override;

private:
    const std::function<void()> _method;
    const std::function<void()> _onFinished;
};

template <class T>
class AsyncTask<T> : public BaseAsyncTask {
public:
    AsyncTask(std::function<T()> method, std::function<void(T)> onFinished)
        : _method(std::move(method)), _onFinished(std::move(onFinished)) {}

    void Run() override {
        // Each run has its own slot: written by the worker, read on the main loop after it has ended.
        auto result = std::make_shared<T>();
        Start([method = _method, result] { *result = method(); },
              [onFinished = _onFinished, result](bool stopped) {
                  if (onFinished) onFinished(stopped ? T{} : std::move(*result));
              });
    }

private:
    const std::function<T()> _method;
    const std::function<void(T)> _onFinished;
};

template <class InputType, class ReturnType>
class AsyncTask<InputType, ReturnType> : public AsyncTask<ReturnType> {
public:
    AsyncTask(std::function<ReturnType(InputType)> method, InputType input, std::function<void(ReturnType)> onFinished)
        : AsyncTask<ReturnType>(Bind(std::move(method), std::move(input)), std::move(onFinished)) {}

private:
    // An absent method stays absent inside the binding, so it fails on the worker as the others do.
    static std::function<ReturnType()> Bind(std::function<ReturnType(InputType)> method, InputType input) {
        return [method = std::move(method), input = std::move(input)] { return method(input); };
    }
};

}  // namespace gamesframework
