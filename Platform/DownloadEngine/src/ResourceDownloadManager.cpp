/*
 * Forwards every public call to one shared Engine, and hands out two schedulers bound to its init
 * and main queues. The schedulers hold the engine only weakly, so a scheduler kept beyond the
 * manager does not keep the engine alive.
 */
#include "App/ResourceDownloadManager.h"

#include "Engine_p.h"

namespace App {

ResourceDownloadManager::ResourceDownloadManager()
    : m_engine(std::make_shared<Detail::Engine>())
    , m_initScheduler(std::make_shared<Detail::Scheduler>(m_engine, Detail::QueueKind::Init))
    , m_mainScheduler(std::make_shared<Detail::Scheduler>(m_engine, Detail::QueueKind::Main))
{
}

ResourceDownloadManager::~ResourceDownloadManager()
{
    // Aborts before the members are released, so the engine's work stops while the manager still
    // owns it.
    abort();
}

void ResourceDownloadManager::init(const Params& params, const Dependencies& dependencies)
{
    m_engine->Init(params, dependencies);
}

std::shared_ptr<IRemoteResourceScheduler> ResourceDownloadManager::getInitScheduler() const
{
    return m_initScheduler;
}

std::shared_ptr<IRemoteResourceScheduler> ResourceDownloadManager::getMainScheduler() const
{
    return m_mainScheduler;
}

void ResourceDownloadManager::abort()
{
    m_engine->Abort();
}

void ResourceDownloadManager::startEventLoopThread()
{
    m_engine->StartThread();
}

void ResourceDownloadManager::joinEventLoopThread()
{
    m_engine->JoinThread();
}

void ResourceDownloadManager::processCurrentQueue()
{
    m_engine->ProcessOnCallingThread();
}

} // namespace App
