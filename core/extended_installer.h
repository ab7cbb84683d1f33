// Base of the game's installers: every binding is one instance, made when the context starts.
#pragma once

#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "platform/di/instantiator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/template.h"
#include "platform/engine/type_name.h"

#include <memory>

class ExtendedInstaller : public Installer {
protected:
    // A new T, bound as T and every interface of T.
    template <class T> void Bind(Container& container) {
        container.BindSingle<T>(OwnedFactory<T>(container), true);
    }
    template <class T> void Bind(Container& container, T& instance) {
        container.BindInstance(instance, true);
    }
    // A new T, bound as T only.
    template <class T> void BindSelf(Container& container) {
        container.BindSingle<T>(OwnedFactory<T>(container), false);
    }
    template <class Contract, class Concrete> void BindSelf(Container& container) {
        container.BindContract<Contract, Concrete>(OwnedFactory<Concrete>(container));
    }
    template <class T> void BindSelf(Container& container, T& instance) {
        container.BindInstance(instance, false);
    }

    // A new component T on a new object named after T's class.
    template <class T> void BindComponent(Container& container) {
        BindComponentTemplate<T>(container, ComponentTemplate<T>());
    }
    template <class T> void BindComponentSelf(Container& container) {
        BindComponentTemplateSelf<T>(container, ComponentTemplate<T>());
    }
    // The component T of a new copy of the template, the copy named after T's class. The copy is bound before
    // it is injected and woken, so services may name each other among their collaborators.
    template <class T> void BindComponentTemplate(Container& container, const Template& templ) {
        container.BindSingle<T>(TemplateFactory<T>(container, templ), true, FinishComponent<T>(container));
    }
    template <class T> void BindComponentTemplateSelf(Container& container, const Template& templ) {
        container.BindSingle<T>(TemplateFactory<T>(container, templ), false, FinishComponent<T>(container));
    }
    // As BindComponentTemplate, with the template loaded by name from the packaged resources.
    template <class T> void BindComponentResource(Container& container, const std::string& name) {
        BindComponentTemplate<T>(container, Resources::Load(name));
    }
    template <class T> void BindComponentResourceSelf(Container& container, const std::string& name) {
        BindComponentTemplateSelf<T>(container, Resources::Load(name));
    }

private:
    template <class T> static std::function<T*()> OwnedFactory(Container& container) {
        return [&container] { return container.Own(std::make_unique<T>()); };
    }
    template <class T> static Template ComponentTemplate() {
        return {ClassName<T>(), 0, [](GameObject& root) { root.AddComponent<T>(); }};
    }
    template <class T> static std::function<void(T&)> FinishComponent(Container& container) {
        return [&container](T& component) { Instantiator(container).Finish(component.GetGameObject()); };
    }
    template <class T> static std::function<T*()> TemplateFactory(Container& container, Template templ) {
        return [&container, templ = std::move(templ)]() -> T* {
            GameObject& copy = Instantiator(container).Build(templ);
            copy.SetName(ClassName<T>());
            T* component = copy.GetComponent<T>();
            if (!component) {
                throw std::runtime_error("Installer: template \"" + templ.Name + "\" has no " +
                                         ClassName<T>());
            }
            return component;
        };
    }
};
