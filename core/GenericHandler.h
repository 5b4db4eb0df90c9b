#ifndef FRELMORY_CORE_GENERICHANDLER_H
#define FRELMORY_CORE_GENERICHANDLER_H

#include <memory>

#include "core/BasicHashLink.h"
#include "core/BasicHashTable.h"
#include "core/I_HashTableObject.h"

namespace Util {

// Dispatches an argument to the functor registered under a key, falling back to
// a default functor and then to a default result. The handler owns clones of
// every functor it is given; callers keep and free their own.
template <typename Key, typename Arg, typename Result>
class GenericHandler {
public:
    class I_Functor {
    public:
        virtual ~I_Functor() {}
        virtual Result operator()(Arg arg) = 0;
        // A heap copy that the receiver owns.
        virtual I_Functor* clone() const = 0;
    };

    // One key with its owned functor (which may be none).
    class KeyMapping : public I_HashTableObject {
    public:
        KeyMapping(const Key& key, I_Functor* functor) : m_key(key), m_functor(functor) {}

        int hash() const override { return static_cast<int>(m_key); }
        // The table holds key mappings only.
        bool isEqual(const I_HashTableObject* other) const override
        {
            return static_cast<const KeyMapping*>(other)->m_key == m_key;
        }

        I_Functor* getFunctor() const { return m_functor.get(); }
        void setFunctor(I_Functor* functor) { m_functor.reset(functor); }

    private:
        KeyMapping(const KeyMapping&) = delete;
        KeyMapping& operator=(const KeyMapping&) = delete;

        Key m_key;
        std::unique_ptr<I_Functor> m_functor;
    };

    GenericHandler() : m_defaultResult()
    {
        // The link pool's blocks are sized before the table takes its first link.
        BasicHashLink<KeyMapping>::instance().setBlockSize(200, false);
        m_table = std::make_unique<BasicHashTable<KeyMapping>>(1009);
    }

    virtual ~GenericHandler()
    {
        m_defaultFunctor.reset();
        m_table->clearAndDestroy();
    }

    // Maps the key to a clone of the functor (to none when it is null),
    // releasing what the key mapped to before.
    void registerHandler(const Key& key, I_Functor* functor)
    {
        I_Functor* copy = functor ? functor->clone() : nullptr;
        KeyMapping probe(key, nullptr);
        KeyMapping* mapping = m_table->find(&probe);
        if (mapping)
            mapping->setFunctor(copy);
        else
            m_table->insert(new KeyMapping(key, copy));
    }

    // Replaces the default functor by a clone of the functor (by none when it
    // is null). The clone is made before the old default goes, so the
    // functor may be the current default itself.
    void setDefaultHandler(I_Functor* functor) { m_defaultFunctor.reset(functor ? functor->clone() : nullptr); }

    // The functor mapped to the key; null when there is none.
    I_Functor* getFunctorPtr(const Key& key) const
    {
        KeyMapping probe(key, nullptr);
        KeyMapping* mapping = m_table->find(&probe);
        return mapping ? mapping->getFunctor() : nullptr;
    }

    // Runs the key's functor, else the default functor, else answers the
    // default result.
    Result execute(const Key& key, Arg arg)
    {
        I_Functor* functor = getFunctorPtr(key);
        if (!functor)
            functor = m_defaultFunctor.get();
        return functor ? (*functor)(arg) : m_defaultResult;
    }

private:
    GenericHandler(const GenericHandler&) = delete;
    GenericHandler& operator=(const GenericHandler&) = delete;

    const Result m_defaultResult;
    std::unique_ptr<BasicHashTable<KeyMapping>> m_table; // 1009 buckets
    std::unique_ptr<I_Functor> m_defaultFunctor;         // a clone, or null
};

} // namespace Util

#endif
