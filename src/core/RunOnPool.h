#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace lirn {

// Runs fn on one of the pool's threads and hands back its result as a future (awaitable with
// QCoro), without pulling in QtConcurrent. The pool's own order applies: a pool limited to one
// thread runs the calls one at a time in the order they were submitted.
// In a coroutine, call it before the co_await (`auto future = runOnPool(...); co_await future;`):
// GCC 12 copies a lambda with captures, like any braced aggregate, that is built inside a co_await
// expression, and destroys both copies.
template<typename Fn> auto runOnPool(QThreadPool& pool, Fn fn) -> QFuture<std::invoke_result_t<Fn>>
{
    using Result = std::invoke_result_t<Fn>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    pool.start([promise, fn = std::move(fn)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                fn();
            } else {
                promise->addResult(fn());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

} // namespace lirn
