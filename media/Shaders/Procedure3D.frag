// The procedure tunnel: the vertex colour brightened where the surface faces the light or away
// from it.
#ifdef GL_ES
precision mediump float;
#endif
uniform vec3 uLightDir;
varying vec4 vColour;
varying vec3 vNormal;
varying vec2 vTextureCoord0;

void main()
{
	float facing = abs(-dot(normalize(vNormal), uLightDir));
	gl_FragColor = vec4(clamp(vColour.rgb + facing * facing * vec3(0.5, 0.5, 0.4), 0.0, 1.0), 1.0);
}
