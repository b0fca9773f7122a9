// Pictures: TGraphic is any picture that can draw itself; TPngImage a PNG picture; TPicture
// the holder a control keeps its own copy of a picture in.
#pragma once

#include <QImage>
#include <QObject>
#include <memory>

class QPainter;

class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    virtual void Draw(QPainter& painter, QPoint at) const = 0;
    // A copy of the same class. Copies share the pixels until one of them changes them.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
};

class TPngImage : public TGraphic {
public:
    // Opens the file for reading and decodes it; the file is closed again on every path.
    // Throws EFOpenError when it cannot be opened, EInvalidGraphic when it is no usable PNG.
    void LoadFromFile(const QString& fileName);

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    bool Empty() const override { return image_.isNull(); }
    void Draw(QPainter& painter, QPoint at) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    const QImage& Image() const { return image_; }

private:
    QImage image_;  // premultiplied ARGB32
};

class TPicture : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    TGraphic* Graphic() const { return graphic_.get(); }
    // Keeps a copy of `graphic`, of its own class; the caller keeps its object.
    void SetGraphic(const TGraphic* graphic);

signals:
    void Changed();

private:
    std::unique_ptr<TGraphic> graphic_;
};
