#pragma once
// The fields a component takes from its layout, declared once in the component:
//
//   void Fields(engine::FieldVisitor& f)
//   {
//       f("m_infoText", m_infoText);                  // Label*: a child path whose Label it receives
//       f("m_closeBtn", m_closeBtn);                  // Button*
//       f("m_double", m_double, engine::FieldNeed::Optional); // GameObject*, may be left out
//       f("m_cells", m_cells);                        // std::vector<ItemView*>: a list of paths
//       f("m_showTime", m_showTime);                  // float, int, bool, enum, std::string
//   }
//
// The layout loader visits them to fill the fields from the file; LayoutComponent visits them again
// after Instantiate to point a copy's references at the copy's own objects. Object and component
// references are required unless marked Optional; scalars keep their value when the layout leaves
// them out.

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine
{

enum class FieldNeed
{
    Required,
    Optional,
};

// Readable C++ type name for messages ("TipInfoView", "engine::Label").
std::string DemangledTypeName(const char* mangled);

class FieldVisitor
{
public:
    virtual ~FieldVisitor() = default;

    // Each returns false when it leaves the field alone.
    virtual bool ObjectField(std::string_view name, GameObject*& ref, FieldNeed need) = 0;
    virtual bool ObjectListField(std::string_view name, std::vector<GameObject*>& refs, FieldNeed need) = 0;
    virtual bool NumberField(std::string_view name, double& value, bool integer) = 0;
    virtual bool BoolField(std::string_view name, bool& value) = 0;
    virtual bool StringField(std::string_view name, std::string& value) = 0;
    // A referenced object lacks the component the field wants.
    virtual void MissingComponent(std::string_view name, const GameObject& object,
                                  const std::string& type) = 0;

    template <typename T>
    void operator()(std::string_view name, T& field, FieldNeed need = FieldNeed::Required)
    {
        if constexpr (std::is_same_v<T, GameObject*>)
        {
            ObjectField(name, field, need);
        }
        else if constexpr (std::is_pointer_v<T>)
        {
            using C = std::remove_cv_t<std::remove_pointer_t<T>>;
            static_assert(std::is_base_of_v<Component, C>, "pointer fields are GameObject* or a component");
            GameObject* object = field ? &field->Owner() : nullptr;
            if (!ObjectField(name, object, need))
                return;
            field = ComponentOf<C>(name, object);
        }
        else if constexpr (IsVector<T>::value)
        {
            using P = typename T::value_type;
            static_assert(std::is_pointer_v<P>, "list fields hold pointers");
            using C = std::remove_cv_t<std::remove_pointer_t<P>>;
            std::vector<GameObject*> objects;
            for (P p : field)
            {
                if constexpr (std::is_same_v<C, GameObject>)
                    objects.push_back(p);
                else
                    objects.push_back(p ? &p->Owner() : nullptr);
            }
            if (!ObjectListField(name, objects, need))
                return;
            field.clear();
            for (GameObject* o : objects)
            {
                if constexpr (std::is_same_v<C, GameObject>)
                    field.push_back(o);
                else
                    field.push_back(ComponentOf<C>(name, o));
            }
        }
        else if constexpr (std::is_same_v<T, bool>)
        {
            BoolField(name, field);
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            StringField(name, field);
        }
        else if constexpr (std::is_enum_v<T>)
        {
            double v = static_cast<double>(static_cast<std::underlying_type_t<T>>(field));
            if (NumberField(name, v, true))
                field = static_cast<T>(static_cast<std::underlying_type_t<T>>(v));
        }
        else
        {
            static_assert(std::is_arithmetic_v<T>, "unsupported layout field type");
            double v = static_cast<double>(field);
            if (NumberField(name, v, std::is_integral_v<T>))
                field = static_cast<T>(v);
        }
    }

private:
    template <typename U> struct IsVector : std::false_type
    {
    };
    template <typename U, typename A> struct IsVector<std::vector<U, A>> : std::true_type
    {
    };

    template <typename C> C* ComponentOf(std::string_view name, GameObject* object)
    {
        if (!object)
            return nullptr;
        if constexpr (std::is_same_v<C, GameObject>)
            return object;
        else
        {
            C* c = object->GetComponent<C>();
            if (!c)
                MissingComponent(name, *object, DemangledTypeName(typeid(C).name()));
            return c;
        }
    }
};

} // namespace engine
